// The CSS Color 4 spaces, OKLab, OKLCh and LCh against the same definitions computed wholly in
// double (double_reference.h), on random colours inside the sRGB gamut and beyond it: every
// component within the bound its row states, in units in the last place of the float result.
// A component that is a difference of larger terms (a channel or an opponent axis near 0) is
// measured in ulps of its row's scale, the magnitude below which the cancellation rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "colormodels/colormodels.h"
#include "tests/colormodels/double_reference.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using testing::DoubleTriple;

// The spacing of floats at magnitude `value`.
double FloatUlp(double value) {
  const auto magnitude = static_cast<float>(std::fabs(value));
  if (magnitude < std::numeric_limits<float>::min()) return std::ldexp(1.0, -149);
  return std::ldexp(1.0, std::ilogb(magnitude) - 23);
}

enum class Inputs {
  kUnitRGB, kWideRGB, kOKLabOfRGB, kWideOKLab, kLabOfRGB, kWideLab, kOKLChOfRGB, kWideOKLCh, kLChOfRGB, kWideLCh };

struct AccuracyCase {
  const char* name;
  ColorTriple (*single)(const ColorTriple&);
  DoubleTriple (*reference)(const DoubleTriple&);
  Inputs inputs;
  const double (&scale)[3];  // ulps are counted at max(|reference|, scale)
  bool hue;           // component 2 is a hue in turns, compared around the circle
  double boundUlps;   // the largest error allowed
};

std::vector<ColorTriple> Draw(Inputs kind, std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> wide(-0.5f, 1.5f);
  std::uniform_real_distribution<float> axis(-0.4f, 0.4f);
  std::uniform_real_distribution<float> labAxis(-150.0f, 150.0f);
  std::uniform_real_distribution<float> turns(-2.0f, 3.0f);
  std::vector<ColorTriple> colors(count);
  for (ColorTriple& color : colors) {
    const ColorTriple rgb{unit(engine), unit(engine), unit(engine)};
    switch (kind) {
      case Inputs::kUnitRGB: color = rgb; break;
      case Inputs::kWideRGB: color = {wide(engine), wide(engine), wide(engine)}; break;
      case Inputs::kOKLabOfRGB: color = RGBToOKLab(rgb); break;
      case Inputs::kWideOKLab: color = {wide(engine), axis(engine), axis(engine)}; break;
      case Inputs::kLabOfRGB: color = RGBToLab(rgb); break;
      case Inputs::kWideLab: color = {100.0f * unit(engine), labAxis(engine), labAxis(engine)}; break;
      case Inputs::kOKLChOfRGB: color = RGBToOKLCh(rgb); break;
      case Inputs::kWideOKLCh: color = {wide(engine), 0.5f * unit(engine), turns(engine)}; break;
      case Inputs::kLChOfRGB: color = LabToLCh(RGBToLab(rgb)); break;
      case Inputs::kWideLCh: color = {100.0f * unit(engine), 150.0f * unit(engine), turns(engine)}; break;
    }
  }
  return colors;
}

DoubleTriple Widened(const ColorTriple& c) {
  return {{c[0], c[1], c[2]}};
}

DoubleTriple RGBToLinearRGBInDouble(const DoubleTriple& rgb) {
  return testing::EachInDouble<testing::LinearisedInDouble>(rgb);
}
DoubleTriple LinearRGBToRGBInDouble(const DoubleTriple& linear) {
  return testing::EachInDouble<testing::EncodedInDouble>(linear);
}

// The scales: 1 for RGB channels and lightness, 1/4 for OKLab's a and b (which reach about 0.3),
// 1 for L*a*b*'s a* and b* (up to about 128), and 0 for the values that are no differences.
constexpr double kRGB[3] = {1, 1, 1};
constexpr double kOKLab[3] = {1, 0.25, 0.25};
constexpr double kLab[3] = {0, 1, 1};
constexpr double kPolar[3] = {0, 0, 0};
const AccuracyCase kAccuracyCases[] = {
    {"RGBToLinearRGB", RGBToLinearRGB, RGBToLinearRGBInDouble, Inputs::kUnitRGB, kPolar, false, 1},
    {"RGBToLinearRGBBeyond", RGBToLinearRGB, RGBToLinearRGBInDouble, Inputs::kWideRGB, kPolar, false, 1},
    {"LinearRGBToRGB", LinearRGBToRGB, LinearRGBToRGBInDouble, Inputs::kUnitRGB, kPolar, false, 1},
    {"LinearRGBToRGBBeyond", LinearRGBToRGB, LinearRGBToRGBInDouble, Inputs::kWideRGB, kPolar, false, 1},
    {"RGBToDisplayP3", RGBToDisplayP3, testing::RGBToDisplayP3InDouble, Inputs::kUnitRGB, kRGB, false, 100},
    {"RGBToDisplayP3Beyond", RGBToDisplayP3, testing::RGBToDisplayP3InDouble, Inputs::kWideRGB, kRGB, false, 100},
    {"DisplayP3ToRGB", DisplayP3ToRGB, testing::DisplayP3ToRGBInDouble, Inputs::kUnitRGB, kRGB, false, 100},
    {"DisplayP3ToRGBBeyond", DisplayP3ToRGB, testing::DisplayP3ToRGBInDouble, Inputs::kWideRGB, kRGB, false, 100},
    {"RGBToRec2020", RGBToRec2020, testing::RGBToRec2020InDouble, Inputs::kUnitRGB, kRGB, false, 100},
    {"RGBToRec2020Beyond", RGBToRec2020, testing::RGBToRec2020InDouble, Inputs::kWideRGB, kRGB, false, 100},
    {"Rec2020ToRGB", Rec2020ToRGB, testing::Rec2020ToRGBInDouble, Inputs::kUnitRGB, kRGB, false, 100},
    {"Rec2020ToRGBBeyond", Rec2020ToRGB, testing::Rec2020ToRGBInDouble, Inputs::kWideRGB, kRGB, false, 100},
    {"RGBToOKLab", RGBToOKLab, testing::RGBToOKLabInDouble, Inputs::kUnitRGB, kOKLab, false, 100},
    {"RGBToOKLabBeyond", RGBToOKLab, testing::RGBToOKLabInDouble, Inputs::kWideRGB, kOKLab, false, 100},
    {"OKLabToRGB", OKLabToRGB, testing::OKLabToRGBInDouble, Inputs::kOKLabOfRGB, kRGB, false, 100},
    {"OKLabToRGBBeyond", OKLabToRGB, testing::OKLabToRGBInDouble, Inputs::kWideOKLab, kRGB, false, 100},
    {"OKLabToOKLCh", OKLabToOKLCh, testing::ToPolarInDouble, Inputs::kOKLabOfRGB, kPolar, true, 100},
    {"OKLabToOKLChBeyond", OKLabToOKLCh, testing::ToPolarInDouble, Inputs::kWideOKLab, kPolar, true, 100},
    {"OKLChToOKLab", OKLChToOKLab, testing::FromPolarInDouble, Inputs::kOKLChOfRGB, kOKLab, false, 100},
    {"OKLChToOKLabBeyond", OKLChToOKLab, testing::FromPolarInDouble, Inputs::kWideOKLCh, kOKLab, false, 100},
    {"LabToLCh", LabToLCh, testing::ToPolarInDouble, Inputs::kLabOfRGB, kPolar, true, 100},
    {"LabToLChBeyond", LabToLCh, testing::ToPolarInDouble, Inputs::kWideLab, kPolar, true, 100},
    {"LChToLab", LChToLab, testing::FromPolarInDouble, Inputs::kLChOfRGB, kLab, false, 100},
    {"LChToLabBeyond", LChToLab, testing::FromPolarInDouble, Inputs::kWideLCh, kLab, false, 100},
};

class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(AccuracyTest, StaysWithinItsUlpsOfTheDoubleComputation) {
  const AccuracyCase& test = GetParam();
  double worst[3] = {0, 0, 0};
  for (const ColorTriple& color : Draw(test.inputs, 200000, 7u)) {
    const ColorTriple actual = test.single(color);
    const DoubleTriple expected = test.reference(Widened(color));
    for (int i = 0; i < 3; ++i) {
      double error = std::fabs(double{actual[i]} - expected.c[i]);
      if (test.hue && i == 2) error = std::min(error, 1.0 - error);
      const double ulps = error / FloatUlp(std::max(std::fabs(expected.c[i]), test.scale[i]));
      worst[i] = std::max(worst[i], ulps);
      if (ulps > test.boundUlps) {
        ADD_FAILURE() << test.name << " of (" << color[0] << ", " << color[1] << ", " << color[2] << "), component "
                      << i << ": " << actual[i] << " against " << expected.c[i] << ", " << ulps << " ulps";
        return;
      }
    }
  }
  std::printf("%s: %.3f %.3f %.3f ulps\n", test.name, worst[0], worst[1], worst[2]);
}

INSTANTIATE_TEST_SUITE_P(Conversions, AccuracyTest, ::testing::ValuesIn(kAccuracyCases), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
