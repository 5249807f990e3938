// How the Python module takes numpy arrays in and hands them out: the one place for the dtype
// rule, the shape and `out=` checks, the copies a strided array needs and the choice of threads.
// Every conversion of the module goes through Convert with a Conversion that says what one
// colour looks like on each side and which loop converts a contiguous run of colours.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace pigmora::python {

namespace py = pybind11;

// One colour in memory: numpy's kind ('f' float, 'i' signed, 'u' unsigned), the size of one
// component in bytes, and the number of components (0: one scalar per colour, no last axis).
struct ElementType {
  char kind;
  int size;
  int width;
};

// Converts `count` colours from `in` to `out`, both contiguous; `in` == `out` only when both
// sides hold the same element type.
using RunFn = void (*)(const void* in, void* out, std::size_t count);

struct Conversion {
  ElementType from;
  ElementType to;
  RunFn oneThread;
  RunFn everyCore;  // oneTBB's workers; the caller may hold them to fewer threads in an arena
};

// What `parallel=` and `threads=` asked for.
struct Threads {
  bool parallel;
  std::optional<int> threads;
};

// The thread limit `threads` asks for: -1 for the one-thread form, 0 for the every-core form on
// all cores, N for the every-core form on at most N threads. Throws ValueError for threads < 1.
int ThreadLimit(Threads threads);

// Runs `work` with the GIL released: as it is for limit -1, else inside a oneTBB arena of `limit`
// threads (0: all of them), so that the every-core forms it calls stay within the limit.
void RunWithoutGil(int limit, const std::function<void()>& work);

// Applies the dtype rule to `x` (see the package's docstring), checks the shapes and `out`,
// converts with the GIL released and returns the result: `out` when given, else a new
// C-contiguous array. Throws TypeError or ValueError before anything is written.
py::array Convert(const Conversion& conversion, py::handle x, py::handle out, Threads threads);

}  // namespace pigmora::python
