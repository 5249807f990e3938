// The timing of the programs that measure without Google Benchmark (compare_builds.cpp,
// conversion_rates.cpp, tests/colormodels/pow_exhaustive_check.cpp): one clock and one median.
// The clock is std::chrono::steady_clock, the time on the clock, never set back, natively and
// under Node.js alike (where the C library's processor time is the time on the clock anyway);
// on a machine shared with other work the rates follow its load, which is why the programs time
// what they compare in alternating rounds and keep medians.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace pigmora::bench {

// Seconds on the clock since it was made.
class Stopwatch {
 public:
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The median of `values` (of an even count, the upper of the middle two); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Million items per second of `work`, one call handling `items`: called again until the calls
// have taken at least `leastSeconds` (once when it is 0).
template <class Work>
double MillionsPerSecond(std::size_t items, Work&& work, double leastSeconds = 0.0) {
  const Stopwatch stopwatch;
  double seconds = 0.0;
  int calls = 0;
  do {
    work();
    ++calls;
    seconds = stopwatch.Seconds();
  } while (seconds < leastSeconds);
  return static_cast<double>(items) * calls / seconds / 1e6;
}

}  // namespace pigmora::bench
