// How the Python module takes numpy arrays in and hands them out: the one place for the dtype
// rule, the shape and `out=` checks, the copies a strided array needs and the library's split
// for a thread count.
// Every conversion of the module goes through Convert with a Conversion that says what one
// colour looks like on each side and which loop converts a contiguous run of colours.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>

#include "parallel/tag.h"

namespace pigmora::python {

namespace py = pybind11;

// One colour in memory: numpy's kind ('f' float, 'i' signed, 'u' unsigned), the size of one
// component in bytes, and the number of components (0: one scalar per colour, no last axis).
struct ElementType {
  char kind;
  int size;
  int width;
};

// Converts `count` colours from `in` to `out`, both contiguous, on `threads` threads (see
// SplitFor); `in` == `out` only when both sides hold the same element type.
using RunFn = void (*)(const void* in, void* out, std::size_t count, int threads);

struct Conversion {
  ElementType from;
  ElementType to;
  RunFn run;
};

// The library's split for a thread count that the package's rule for parallel= and threads=
// gave (pigmora/__init__.py): nothing for 1 (the one-thread forms), `parallel` for 0 (every
// core), parallel.AtMost(n) for n > 1. Throws ValueError for a negative count.
std::optional<Parallel> SplitFor(int threads);

// Applies the dtype rule to `x` (see the package's docstring), checks the shapes and `out`,
// converts with the GIL released on `threads` threads (see SplitFor) and returns the result:
// `out` when given, else a new C-contiguous array. Throws TypeError or ValueError before
// anything is written.
py::array Convert(const Conversion& conversion, py::handle x, py::handle out, int threads);

}  // namespace pigmora::python
