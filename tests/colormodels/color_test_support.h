// Helpers shared by the colour-model tests: a dense grid of RGB colours and distances.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "colormodels/types.h"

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
inline void ExpectTripleFloatEq(const ColorTriple& actual, const ColorTriple& expected) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "component " << i;
}

// Every (r, g, b) with each channel in {0, 1/steps, ..., 1}; with steps = 32 that is 35,937
// colours, covering every sector, every tie between channels and the hues between magenta
// and red (red largest, blue above green).
inline std::vector<ColorTriple> RGBGrid(int steps = 32) {
  std::vector<ColorTriple> colours;
  for (int r = 0; r <= steps; ++r) {
    for (int g = 0; g <= steps; ++g) {
      for (int b = 0; b <= steps; ++b) {
        const auto level = [steps](int i) { return static_cast<float>(i) / static_cast<float>(steps); };
        colours.push_back({level(r), level(g), level(b)});
      }
    }
  }
  return colours;
}

// Largest absolute difference between corresponding components.
inline double MaxComponentError(const ColorTriple& a, const ColorTriple& b) {
  double worst = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(double{a[i]} - double{b[i]}));
  return worst;
}

// Names each parameterised case after its `name` field.
struct NameOfCase {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace pigmora::testing
