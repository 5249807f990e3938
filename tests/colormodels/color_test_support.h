// Helpers shared by the colour-model tests: the case types of the known-colour tables, their
// checks, a dense grid of RGB colours and distances.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "colormodels/types.h"
#include "tests/support/named_case.h"

namespace pigmora::testing {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

// One colour in, the colour expected out.
struct TripleCase {
  const char* name;
  ColorTriple in;
  ColorTriple expected;
};

// Within 4 float ulps of each stated value: a hue of 1/6 is the float nearest to it, give or
// take the rounding of the steps.
template <std::size_t N>
void ExpectComponentsFloatEq(const std::array<float, N>& actual, const std::array<float, N>& expected) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "component " << i;
}

// One colour through one conversion, against reference values known to a stated number of
// digits: the tolerance matches those digits (0 where the result is exact).
struct ApproxCase {
  const char* name;
  ColorTriple (*convert)(const ColorTriple&);
  ColorTriple in;
  ColorTriple expected;
  double tolerance;
};

inline void ExpectMatchesReference(const ApproxCase& test) {
  const ColorTriple actual = test.convert(test.in);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], test.expected[i], test.tolerance) << "component " << i;
}

// Every (r, g, b) with each channel in {0, 1/steps, ..., 1}; with steps = 32 that is 35,937
// colours, covering every sector, every tie between channels and the hues between magenta
// and red (red largest, blue above green).
inline std::vector<ColorTriple> RGBGrid(int steps = 32) {
  std::vector<ColorTriple> colors;
  for (int r = 0; r <= steps; ++r) {
    for (int g = 0; g <= steps; ++g) {
      for (int b = 0; b <= steps; ++b) {
        const auto level = [steps](int i) { return static_cast<float>(i) / static_cast<float>(steps); };
        colors.push_back({level(r), level(g), level(b)});
      }
    }
  }
  return colors;
}

// Largest absolute difference between corresponding components.
inline double MaxComponentError(const ColorTriple& a, const ColorTriple& b) {
  double worst = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(double{a[i]} - double{b[i]}));
  return worst;
}

}  // namespace pigmora::testing
