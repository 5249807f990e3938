// The CSS Color 4 spaces, OKLab, OKLCh and LCh against the same definitions computed wholly in
// double with the C library (double_reference.h), on random colours inside the sRGB gamut and
// beyond it: every component within 1 unit in the last place of the float result, a channel or
// opponent axis near 0 included (each conversion keeps every step in double and rounds once, so
// the float is the one nearest the double result, 0.5 ulps, but where the two double evaluations
// straddle a midpoint between floats). The chains RGBToOKLCh and OKLChToRGB are the compositions
// of the steps tested here (oklab_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "colormodels/colormodels.h"
#include "tests/colormodels/double_reference.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using testing::DoubleTriple;

// The spacing of floats at magnitude `value`.
double FloatUlp(double value) {
  // Rounding to float comes first, so a value just under a power of two that rounds up to it takes
  // the wider spacing above: 1 - 2^-30 becomes 1.0f and gives 2^-23, not 2^-24.
  const auto magnitude = static_cast<float>(std::fabs(value));
  // Subnormal floats all share the spacing 2^-149. Zero leaves here too, since ilogb has no usable
  // exponent for it, so the result is always positive and can be divided by.
  if (magnitude < std::numeric_limits<float>::min()) return std::ldexp(1.0, -149);
  // A float stores 23 fraction bits below its leading one: 1.5 has exponent 0 and spacing 2^-23,
  // 0.25 has exponent -2 and spacing 2^-25.
  return std::ldexp(1.0, std::ilogb(magnitude) - 23);
}

// Where a case's colours come from. The OfRGB kinds are images of RGB colours in the unit cube,
// made with the library's own conversions; the Wide kinds draw the components directly and so
// reach colours that no such RGB gives.
enum class Inputs {
  kUnitRGB,
  kWideRGB,
  kOKLabOfRGB,
  kWideOKLab,
  kLabOfRGB,
  kWideLab,
  kOKLChOfRGB,
  kWideOKLCh,
  kLChOfRGB,
  kWideLCh
};

// Both functions receive the same colour, so `inputs` must name a kind in the space that `single`
// takes.
struct AccuracyCase {
  const char* name;
  ColorTriple (*single)(const ColorTriple&);
  DoubleTriple (*reference)(const DoubleTriple&);
  Inputs inputs;
  bool hue;  // component 2 is a hue in turns, compared around the circle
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
    // Drawn for every kind, even those that ignore it, so a Wide kind uses up three numbers before
    // its own. Moving this into the cases would change the colours a seed gives.
    const ColorTriple rgb{unit(engine), unit(engine), unit(engine)};
    switch (kind) {
      case Inputs::kUnitRGB: color = rgb; break;
      case Inputs::kWideRGB: color = {wide(engine), wide(engine), wide(engine)}; break;
      case Inputs::kOKLabOfRGB: color = RGBToOKLab(rgb); break;
      case Inputs::kWideOKLab: color = {wide(engine), axis(engine), axis(engine)}; break;
      case Inputs::kLabOfRGB: color = RGBToLab(rgb); break;
      case Inputs::kWideLab: color = {100.0f * unit(engine), labAxis(engine), labAxis(engine)}; break;
      case Inputs::kOKLChOfRGB: color = RGBToOKLCh(rgb); break;
      // Hues run from -2 to 3 turns, so the conversion also meets angles below 0 and beyond a full
      // turn.
      case Inputs::kWideOKLCh: color = {wide(engine), 0.5f * unit(engine), turns(engine)}; break;
      case Inputs::kLChOfRGB: color = LabToLCh(RGBToLab(rgb)); break;
      case Inputs::kWideLCh: color = {100.0f * unit(engine), 150.0f * unit(engine), turns(engine)}; break;
    }
  }
  return colors;
}

// Float to double is exact, so the reference starts from the very value the conversion saw and no
// input rounding counts as error.
DoubleTriple Widened(const ColorTriple& c) {
  return {{c[0], c[1], c[2]}};
}

DoubleTriple RGBToLinearRGBInDouble(const DoubleTriple& rgb) {
  return testing::EachInDouble<testing::LinearisedInDouble>(rgb);
}
DoubleTriple LinearRGBToRGBInDouble(const DoubleTriple& linear) {
  return testing::EachInDouble<testing::EncodedInDouble>(linear);
}

// Each conversion has two rows, one on colours from the unit RGB cube and one, named Beyond, on
// the wider draw. The hue flag is set just where the output is polar; the way back gives plain
// axes.
const AccuracyCase kAccuracyCases[] = {
    {"RGBToLinearRGB", RGBToLinearRGB, RGBToLinearRGBInDouble, Inputs::kUnitRGB, false},
    {"RGBToLinearRGBBeyond", RGBToLinearRGB, RGBToLinearRGBInDouble, Inputs::kWideRGB, false},
    {"LinearRGBToRGB", LinearRGBToRGB, LinearRGBToRGBInDouble, Inputs::kUnitRGB, false},
    {"LinearRGBToRGBBeyond", LinearRGBToRGB, LinearRGBToRGBInDouble, Inputs::kWideRGB, false},
    {"RGBToDisplayP3", RGBToDisplayP3, testing::RGBToDisplayP3InDouble, Inputs::kUnitRGB, false},
    {"RGBToDisplayP3Beyond", RGBToDisplayP3, testing::RGBToDisplayP3InDouble, Inputs::kWideRGB, false},
    {"DisplayP3ToRGB", DisplayP3ToRGB, testing::DisplayP3ToRGBInDouble, Inputs::kUnitRGB, false},
    {"DisplayP3ToRGBBeyond", DisplayP3ToRGB, testing::DisplayP3ToRGBInDouble, Inputs::kWideRGB, false},
    {"RGBToRec2020", RGBToRec2020, testing::RGBToRec2020InDouble, Inputs::kUnitRGB, false},
    {"RGBToRec2020Beyond", RGBToRec2020, testing::RGBToRec2020InDouble, Inputs::kWideRGB, false},
    {"Rec2020ToRGB", Rec2020ToRGB, testing::Rec2020ToRGBInDouble, Inputs::kUnitRGB, false},
    {"Rec2020ToRGBBeyond", Rec2020ToRGB, testing::Rec2020ToRGBInDouble, Inputs::kWideRGB, false},
    {"RGBToOKLab", RGBToOKLab, testing::RGBToOKLabInDouble, Inputs::kUnitRGB, false},
    {"RGBToOKLabBeyond", RGBToOKLab, testing::RGBToOKLabInDouble, Inputs::kWideRGB, false},
    {"OKLabToRGB", OKLabToRGB, testing::OKLabToRGBInDouble, Inputs::kOKLabOfRGB, false},
    {"OKLabToRGBBeyond", OKLabToRGB, testing::OKLabToRGBInDouble, Inputs::kWideOKLab, false},
    {"OKLabToOKLCh", OKLabToOKLCh, testing::ToPolarInDouble, Inputs::kOKLabOfRGB, true},
    {"OKLabToOKLChBeyond", OKLabToOKLCh, testing::ToPolarInDouble, Inputs::kWideOKLab, true},
    {"OKLChToOKLab", OKLChToOKLab, testing::FromPolarInDouble, Inputs::kOKLChOfRGB, false},
    {"OKLChToOKLabBeyond", OKLChToOKLab, testing::FromPolarInDouble, Inputs::kWideOKLCh, false},
    {"LabToLCh", LabToLCh, testing::ToPolarInDouble, Inputs::kLabOfRGB, true},
    {"LabToLChBeyond", LabToLCh, testing::ToPolarInDouble, Inputs::kWideLab, true},
    {"LChToLab", LChToLab, testing::FromPolarInDouble, Inputs::kLChOfRGB, false},
    {"LChToLabBeyond", LChToLab, testing::FromPolarInDouble, Inputs::kWideLCh, false},
};

constexpr double kBoundUlps = 1.0;

class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(AccuracyTest, StaysWithinItsUlpsOfTheDoubleComputation) {
  const AccuracyCase& test = GetParam();
  double worst[3] = {0, 0, 0};
  // The seed is the same for every case, so rows with the same inputs kind are tested on the same
  // colours.
  for (const ColorTriple& color : Draw(test.inputs, 200000, 7u)) {
    const ColorTriple actual = test.single(color);
    const DoubleTriple expected = test.reference(Widened(color));
    for (int i = 0; i < 3; ++i) {
      double error = std::fabs(double{actual[i]} - expected.c[i]);
      // Hues meet at 0 and 1: 0.9999 against 0.0001 differs by 0.9998 directly but by 0.0002
      // around the circle. This relies on both hues lying within the same single turn.
      if (test.hue && i == 2) error = std::min(error, 1.0 - error);
      // The unit is taken at the expected value, so a wrong result cannot widen its own allowance.
      // With 0.25 expected, an error of 2^-26 is half a unit.
      const double ulps = error / FloatUlp(expected.c[i]);
      worst[i] = std::max(worst[i], ulps);
      if (ulps > kBoundUlps) {
        ADD_FAILURE() << test.name << " of (" << color[0] << ", " << color[1] << ", " << color[2] << "), component "
                      << i << ": " << actual[i] << " against " << expected.c[i] << ", " << ulps << " ulps";
        // ADD_FAILURE does not end the test, so without this return a broken conversion could
        // report up to 600,000 failures.
        return;
      }
    }
  }
  // Reached only when every component passed, so the figure recorded shows how much of the bound
  // is used.
  RecordProperty("worst_ulps", std::to_string(std::max({worst[0], worst[1], worst[2]})));
}

INSTANTIATE_TEST_SUITE_P(Conversions, AccuracyTest, ::testing::ValuesIn(kAccuracyCases), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
