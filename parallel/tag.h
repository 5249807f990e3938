// The tag that picks the forms split over the cores: an overload whose first parameter is
// `Parallel` behaves as the one-thread form of the same name, on several threads at once.
//
//   pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);              // every core
//   pigmora::HSLToRGB(pigmora::parallel.AtMost(4), hsl, rgb);    // at most 4 threads
//
// `parallel` uses every core; `parallel.AtMost(n)` at most n threads, the calling one included,
// so AtMost(1) runs on the calling thread alone. A limit above the cores there are means every
// core; a limit below 1 throws std::invalid_argument where it is made, before any work starts.
// A call made inside a oneTBB task_arena of the caller's own stays within that arena's threads.
//
// The forms live in the library pigmora::parallel (CMake target pigmora_parallel, pkg-config
// module pigmora-parallel), which links oneTBB; the plain forms stay single-threaded and need no
// threading library. Callers never need oneTBB's headers.
#pragma once

#include <stdexcept>

namespace pigmora {

class Parallel {
 public:
  // Every core. Explicit, so that `{}` is never taken for a Parallel.
  explicit constexpr Parallel() = default;

  // The same split on at most `threads` threads; throws std::invalid_argument when threads < 1.
  constexpr Parallel AtMost(int threads) const {
    if (threads < 1) throw std::invalid_argument("pigmora::Parallel::AtMost: the thread limit must be at least 1");
    Parallel limited;
    limited.maxThreads_ = threads;
    return limited;
  }

  // The limit AtMost set, or 0 for every core.
  constexpr int MaxThreads() const { return maxThreads_; }

 private:
  int maxThreads_ = 0;
};

inline constexpr Parallel parallel{};

}  // namespace pigmora
