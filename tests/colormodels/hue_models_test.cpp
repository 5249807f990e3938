#include "colormodels/hue_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ExpectComponentsFloatEq;
using testing::kInf;
using testing::kNaN;
using testing::TripleCase;

class RGBToHSVTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(RGBToHSVTest, GivesHueSaturationValue) {
  ExpectComponentsFloatEq(RGBToHSV(GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KnownColors, RGBToHSVTest,
                         ::testing::Values(TripleCase{"BlackHasNoSaturation", {0, 0, 0}, {0, 0, 0}},
                                           TripleCase{"White", {1, 1, 1}, {0, 0, 1}},
                                           TripleCase{"Grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
                                           TripleCase{"Red", {1, 0, 0}, {0, 1, 1}},
                                           TripleCase{"YellowRedTakesTie", {1, 1, 0}, {1.0f / 6.0f, 1, 1}},
                                           TripleCase{"CyanGreenTakesTie", {0, 1, 1}, {0.5f, 1, 1}},
                                           TripleCase{"Blue", {0, 0, 1}, {2.0f / 3.0f, 1, 1}},
                                           TripleCase{"Magenta", {1, 0, 1}, {5.0f / 6.0f, 1, 1}},
                                           TripleCase{"BetweenMagentaAndRed", {1, 0, 0.5f}, {11.0f / 12.0f, 1, 1}},
                                           TripleCase{"DarkGreen", {0.25f, 0.5f, 0.25f}, {1.0f / 3.0f, 0.5f, 0.5f}}),
                         testing::NameOfCase());

class HSVToRGBTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(HSVToRGBTest, PicksTheSectorOfTheTruncatedHue) {
  ExpectComponentsFloatEq(HSVToRGB(GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sectors, HSVToRGBTest,
                         ::testing::Values(TripleCase{"Red", {0, 1, 1}, {1, 0, 0}},
                                           // k = 0 and f = 0 again.
                                           TripleCase{"HueOneIsRed", {1, 1, 1}, {1, 0, 0}},
                                           TripleCase{"Yellowish", {0.125f, 1, 1}, {1, 0.75f, 0}},
                                           TripleCase{"Green", {1.0f / 3.0f, 1, 1}, {0, 1, 0}},
                                           TripleCase{"Blue", {2.0f / 3.0f, 1, 1}, {0, 0, 1}},
                                           TripleCase{"Magenta", {5.0f / 6.0f, 1, 1}, {1, 0, 1}},
                                           TripleCase{"SectorFive", {11.0f / 12.0f, 1, 0.5f}, {0.5f, 0, 0.25f}},
                                           // h6 = 9, k = 3: not reduced to 0..1 first.
                                           TripleCase{"HueOnePointFiveIsCyan", {1.5f, 1, 1}, {0, 1, 1}},
                                           // h6 = -0.6 truncates to i = 0, so f = -0.6 and t = 1 - 1.6.
                                           TripleCase{"SmallNegativeHueExtrapolates", {-0.1f, 1, 1}, {1, -0.6f, 0}},
                                           // i = -1, a negative sector.
                                           TripleCase{"NegativeSectorIsBlack", {-0.2f, 1, 1}, {0, 0, 0}}),
                         testing::NameOfCase());

// No grey special case: S = 0 gives (V, V, V) through p = q = t = V, as long as the sector
// k = i rem 6 is not negative. That holds for hues above -1/6, and again where i is a negative
// multiple of 6 (hue -1 gives k = 0); other hues at or below -1/6 give black.
INSTANTIATE_TEST_SUITE_P(GreyColors, HSVToRGBTest,
                         ::testing::Values(TripleCase{"HueZero", {0, 0, 0.7f}, {0.7f, 0.7f, 0.7f}},
                                           TripleCase{"HueInSectorThree", {0.55f, 0, 0.7f}, {0.7f, 0.7f, 0.7f}},
                                           TripleCase{"HueAboveOne", {1.4f, 0, 0.7f}, {0.7f, 0.7f, 0.7f}},
                                           TripleCase{
                                               "HueJustAboveMinusOneSixth", {-0.16f, 0, 0.7f}, {0.7f, 0.7f, 0.7f}},
                                           TripleCase{"HueMinusOneSixthIsBlack", {-1.0f / 6.0f, 0, 0.7f}, {0, 0, 0}},
                                           TripleCase{"HueMinusHalfIsBlack", {-0.5f, 0, 0.7f}, {0, 0, 0}},
                                           TripleCase{"HueMinusOneIsSectorZero", {-1.0f, 0, 0.7f}, {0.7f, 0.7f, 0.7f}}),
                         testing::NameOfCase());

TEST(HSVToRGB, NonFiniteHuesStayDefined) {
  // NaN truncates to sector 0 and leaves f NaN: V and p survive, t does not.
  const ColorTriple nanHue = HSVToRGB({kNaN, 0.5f, 0.8f});
  EXPECT_EQ(nanHue[0], 0.8f);
  EXPECT_TRUE(std::isnan(nanHue[1]));
  EXPECT_FLOAT_EQ(nanHue[2], 0.4f);
  // +inf saturates to i = INT32_MAX, whose remainder by 6 is 1: (q, V, p).
  const ColorTriple infiniteHue = HSVToRGB({kInf, 0.5f, 0.8f});
  EXPECT_EQ(infiniteHue[1], 0.8f);
  EXPECT_FLOAT_EQ(infiniteHue[2], 0.4f);
  // -inf saturates to INT32_MIN, whose remainder is -2: black.
  EXPECT_EQ(HSVToRGB({-kInf, 0.5f, 0.8f}), (ColorTriple{0, 0, 0}));
}

class RGBToHCYTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(RGBToHCYTest, GivesHueChromaLuma) {
  ExpectComponentsFloatEq(RGBToHCY(GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KnownColors, RGBToHCYTest,
                         ::testing::Values(TripleCase{"Red", {1, 0, 0}, {0, 1, 0.3f}},
                                           TripleCase{"YellowRedTakesTie", {1, 1, 0}, {1.0f / 6.0f, 1, 0.89f}},
                                           TripleCase{"Magenta", {1, 0, 1}, {5.0f / 6.0f, 1, 0.41f}},
                                           TripleCase{"BetweenMagentaAndRed", {1, 0, 0.5f}, {11.0f / 12.0f, 1, 0.355f}},
                                           TripleCase{"Black", {0, 0, 0}, {0, 0, 0}},
                                           TripleCase{"White", {1, 1, 1}, {0, 0, 1}},
                                           TripleCase{"Grey", {0.25f, 0.25f, 0.25f}, {0, 0, 0.25f}}),
                         testing::NameOfCase());

TEST(RGBToHCY, MagentaLumaIsTheDoubleSumRounded) {
  // 0.3f + 0.11f in double is 0.41000001132..., which rounds to the float above 0.41f.
  EXPECT_EQ(RGBToHCY({1, 0, 1})[2], 0.41000003f);
}

class HCYToRGBTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(HCYToRGBTest, AddsTheLumaDifferenceToTheChromaColor) {
  ExpectComponentsFloatEq(HCYToRGB(GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Colors, HCYToRGBTest,
                         ::testing::Values(TripleCase{"Red", {0, 1, 0.3f}, {1, 0, 0}},
                                           // h6 = 6 belongs to the last sector, where X = 0.
                                           TripleCase{"HueOneIsRedAgain", {1, 1, 0.3f}, {1, 0, 0}},
                                           TripleCase{"Green", {1.0f / 3.0f, 1, 0.59f}, {0, 1, 0}},
                                           TripleCase{"Blue", {2.0f / 3.0f, 1, 0.11f}, {0, 0, 1}},
                                           TripleCase{"NegativeHueGivesGrey", {-0.1f, 1, 0.4f}, {0.4f, 0.4f, 0.4f}},
                                           TripleCase{"HueAboveOneGivesGrey", {1.1f, 1, 0.4f}, {0.4f, 0.4f, 0.4f}},
                                           TripleCase{"NaNHueGivesGrey", {kNaN, 1, 0.4f}, {0.4f, 0.4f, 0.4f}},
                                           TripleCase{"NoChromaGivesGrey", {0.3f, 0, 0.6f}, {0.6f, 0.6f, 0.6f}},
                                           // Chroma 1 at luma 1 exists in no RGB colour: nothing is clamped.
                                           TripleCase{"OutOfGamutUnclamped", {0, 1, 1}, {1.7f, 0.7f, 0.7f}}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
