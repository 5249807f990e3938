/*
 * Checks the HSL conversions in both directions, the ramp function HueToChannel beneath HSLToRGB,
 * and the packed integers that result. Tables of known colours cover the ordinary branches, while
 * single tests pin rounding, zero divisors, NaN and infinity. Hue is counted in turns, so 1/3 is
 * green and 2/3 is blue. Several expectations depend on the exact float constants and on
 * truncation when packing, so a mathematically equal rewrite of the conversions can still fail
 * here.
 */
#include "colormodels/hsl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colormodels/packing.h"
#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ExpectComponentsFloatEq;
using testing::kInf;
using testing::kNaN;
using testing::PrintTo;
using testing::TripleCase;

class RGBToHSLTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(RGBToHSLTest, GivesHueSaturationLightness) {
  ExpectComponentsFloatEq(RGBToHSL(GetParam().in), GetParam().expected);
}

// The hue is a sector position divided by 6. Blue as maximum gives (r - g)/d + 4 = 4, hence 2/3;
// BetweenMagentaAndRed gives (0 - 0.5)/1 + 6 = 5.5, hence 11/12. Black, white and grey have d = 0
// and must come out with hue and saturation 0, not the NaN of 0/0.
INSTANTIATE_TEST_SUITE_P(KnownColors, RGBToHSLTest,
                         ::testing::Values(TripleCase{"Black", {0, 0, 0}, {0, 0, 0}},
                                           TripleCase{"White", {1, 1, 1}, {0, 0, 1}},
                                           TripleCase{"Grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
                                           TripleCase{"Red", {1, 0, 0}, {0, 1, 0.5f}},
                                           // Red and green tie for the maximum: red wins, h = (g - b)/d = 1.
                                           TripleCase{"YellowRedTakesTie", {1, 1, 0}, {1.0f / 6.0f, 1, 0.5f}},
                                           TripleCase{"Green", {0, 1, 0}, {1.0f / 3.0f, 1, 0.5f}},
                                           // Green and blue tie: green wins, h = (b - r)/d + 2 = 3.
                                           TripleCase{"CyanGreenTakesTie", {0, 1, 1}, {0.5f, 1, 0.5f}},
                                           TripleCase{"Blue", {0, 0, 1}, {2.0f / 3.0f, 1, 0.5f}},
                                           // Red maximum with g < b: h = -1 + 6.
                                           TripleCase{"Magenta", {1, 0, 1}, {5.0f / 6.0f, 1, 0.5f}},
                                           TripleCase{"BetweenMagentaAndRed", {1, 0, 0.5f}, {11.0f / 12.0f, 1, 0.5f}},
                                           // L > 0.5 takes the other divisor: S = 0.5/((2 - 1) - 0.5).
                                           TripleCase{"LightRed", {1, 0.5f, 0.5f}, {0, 1, 0.75f}},
                                           // L <= 0.5: S = 0.5/(0.75 + 0.25).
                                           TripleCase{"DullRed", {0.75f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}}),
                         testing::NameOfCase());

class HSLToRGBTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(HSLToRGBTest, GivesTheColorExactly) {
  // Compared without tolerance, so the table holds only colours whose channels come out exact;
  // those that miss by a rounding step are tested separately below.
  EXPECT_EQ(HSLToRGB(GetParam().in), GetParam().expected);
}

// Saturation 0 gives L in all three channels, even for a NaN hue. At lightness 1 or 0 both ends of
// the ramp coincide, so the hue has no effect there either.
INSTANTIATE_TEST_SUITE_P(ExactColors, HSLToRGBTest,
                         ::testing::Values(TripleCase{"Green", {1.0f / 3.0f, 1, 0.5f}, {0, 1, 0}},
                                           TripleCase{"Blue", {2.0f / 3.0f, 1, 0.5f}, {0, 0, 1}},
                                           TripleCase{"GreyIgnoresHue", {0.3f, 0, 0.5f}, {0.5f, 0.5f, 0.5f}},
                                           TripleCase{"GreyIgnoresNaNHue", {kNaN, 0, 0.25f}, {0.25f, 0.25f, 0.25f}},
                                           TripleCase{"LightnessOneIsWhite", {0.7f, 1, 1}, {1, 1, 1}},
                                           TripleCase{"LightnessZeroIsBlack", {0.2f, 1, 0}, {0, 0, 0}}),
                         testing::NameOfCase());

struct PackedCase {
  const char* name;
  ColorTriple hsl;
  // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is 0.
  std::uint32_t packed;
};

class HSLPackedTest : public ::testing::TestWithParam<PackedCase> {};

TEST_P(HSLPackedTest, PacksToTheColor) {
  EXPECT_EQ(RGBToPacked(HSLToRGB(GetParam().hsl)), GetParam().packed);
}

// Packing truncates, so grey's 0.5 * 255 = 127.5 becomes 0x7F and not 0x80.
INSTANTIATE_TEST_SUITE_P(
    Colors, HSLPackedTest,
    ::testing::Values(PackedCase{"Red", {0, 1, 0.5f}, 0x00FF0000u},
                      PackedCase{"HueOneIsRed", {1, 1, 0.5f}, 0x00FF0000u},
                      PackedCase{"Grey", {0.9f, 0, 0.5f}, 0x007F7F7Fu},
                      // Blue's t = 0.5 - 0.33333334 is just below 1/6, so blue is 0.99999994 -> 254.
                      PackedCase{"CyanMissesFullBlue", {0.5f, 1, 0.5f}, 0x0000FFFEu}),
    testing::NameOfCase());

// This is the unpacked value behind CyanMissesFullBlue: 0.99999994 * 255 is about 254.99998, which
// truncates to 254.
TEST(HSLToRGB, CyanBlueFallsOneUlpShortOfOne) {
  // The float constants make t = 0.16666666 < 1/6 = 0.16666667: blue = 6t in double.
  EXPECT_EQ(HSLToRGB({0.5f, 1, 0.5f})[2], 0.99999994f);
}

TEST(HSLToRGB, NonFiniteInputsPassThroughWithoutFailing) {
  // A NaN hue fails every comparison in HueToChannel and lands on p.
  const ColorTriple nanHue = HSLToRGB({kNaN, 1, 0.25f});
  // With S = 1 and L = 0.25, p is 0, so landing on p in all three channels means black.
  EXPECT_EQ(nanHue, (ColorTriple{0, 0, 0}));
  // Unlike the hue, saturation and lightness enter p and q themselves, so a NaN in either reaches
  // every channel.
  for (const float channel : HSLToRGB({0.2f, kNaN, 0.5f})) EXPECT_TRUE(std::isnan(channel));
  for (const float channel : HSLToRGB({0.2f, 1, kNaN})) EXPECT_TRUE(std::isnan(channel));
  // NaN channels pack to 0, so the invalid colour ends up as black.
  EXPECT_EQ(RGBToPacked(HSLToRGB({0.2f, kNaN, 0.5f})), 0u);
}

struct HueToChannelCase {
  const char* name;
  float t;
  double expected;
};

class HueToChannelTest : public ::testing::TestWithParam<HueToChannelCase> {};

// p = 0.25, q = 0.75. The ramps meet the float constants 1/6 and 2/3, which sit a few ulps off
// the true fractions, hence the tolerance of a few float ulps.
TEST_P(HueToChannelTest, FollowsTheRamp) {
  EXPECT_NEAR(HueToChannel(0.25f, 0.75f, GetParam().t), GetParam().expected, 3e-7);
}

// With 6t as the fraction of the rise, t = 0.125 gives 0.25 + 0.5 * 0.75 = 0.625. The fall uses
// 6(2/3 - t), which is 0.5 at t = 7/12. ReducedOnceBelow reaches -1.25, outside p to q, because
// the ramp is not clamped; ReducedOnceAbove becomes 1.5, which is past 2/3 and gives p.
INSTANTIATE_TEST_SUITE_P(Hues, HueToChannelTest,
                         ::testing::Values(HueToChannelCase{"ZeroStays", 0.0f, 0.25},  // rising ramp starts at p
                                           HueToChannelCase{"RisingRamp", 0.125f, 0.25 + 0.5 * 0.75},
                                           HueToChannelCase{"OneSixthIsQ", 1.0f / 6.0f, 0.75},
                                           HueToChannelCase{"PlateauQ", 0.4f, 0.75},
                                           HueToChannelCase{"FallingRamp", 0.5f + 1.0f / 12.0f, 0.25 + 0.5 * 0.5},
                                           HueToChannelCase{"TwoThirdsIsP", 2.0f / 3.0f, 0.25},
                                           HueToChannelCase{"OneStaysAndIsP", 1.0f, 0.25},
                                           HueToChannelCase{"MinusQuarterWorksAsThreeQuarters", -0.25f, 0.25},
                                           HueToChannelCase{"OnePointTwoFiveWorksAsQuarter", 1.25f, 0.75},
                                           HueToChannelCase{"NegativeWrapsOntoRamp", -0.875f, 0.25 + 0.5 * 0.75},
                                           HueToChannelCase{"AboveOneWrapsOntoRamp", 1.125f, 0.25 + 0.5 * 0.75},
                                           // Brought in by one turn only: -1.5 becomes -0.5 and extrapolates the ramp.
                                           HueToChannelCase{"ReducedOnceBelow", -1.5f, 0.25 + 0.5 * 6 * -0.5},
                                           HueToChannelCase{"ReducedOnceAbove", 2.5f, 0.25}),
                         testing::NameOfCase());

// These inputs lie outside 0 to 1 and are not clamped first. The differences max - min are 2 and
// 1, so each saturation is a nonzero number over zero, which is infinity and not NaN.
TEST(RGBToHSL, DivisorsReachingZeroGiveInfinity) {
  // max + min = 0 with L <= 0.5.
  EXPECT_EQ(RGBToHSL({1, -1, 0})[1], kInf);
  // (2 - max) - min = 0 with L > 0.5.
  EXPECT_EQ(RGBToHSL({1.5f, 0.5f, 1})[1], kInf);
}

// Infinite red makes L infinite and so takes the L > 0.5 divisor: S = inf/((2 - inf) - 0) =
// inf/-inf, which is NaN.
TEST(RGBToHSL, NaNAndInfinityPassThrough) {
  for (const float component : RGBToHSL({kNaN, 0.5f, 0.25f})) EXPECT_TRUE(std::isnan(component));
  const ColorTriple infiniteRed = RGBToHSL({kInf, 0, 0});
  EXPECT_EQ(infiniteRed[0], 0.0f);  // (g - b)/inf
  EXPECT_TRUE(std::isnan(infiniteRed[1]));
  EXPECT_EQ(infiniteRed[2], kInf);
}

}  // namespace
}  // namespace pigmora
