/*
 * Checks the conversions between encoded sRGB and linear RGB, Display P3 and Rec. 2020 against
 * reference figures in both directions. Nothing is clamped and the sRGB curves are mirrored below
 * 0, so colours outside the target gamut come out with channels below 0 or above 1. The remaining
 * tests take this to its extremes: NaN, infinities and signed zeros.
 */
#include "colormodels/rgb_spaces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ApproxCase;
using testing::kInf;
using testing::kNaN;

class RGBSpacesKnownColorTest : public ::testing::TestWithParam<ApproxCase> {};

// Fixed figures catch what a round trip can't: a mistake made the same way in both directions
// would still bring the colour back.
TEST_P(RGBSpacesKnownColorTest, MatchesTheReferenceValues) {
  testing::ExpectMatchesReference(GetParam());
}

// One pointer type for all six lets the table and the list in the NaN loop hold them together.
ColorTriple (*const kRGBToLinearRGB)(const ColorTriple&) = RGBToLinearRGB;
ColorTriple (*const kLinearRGBToRGB)(const ColorTriple&) = LinearRGBToRGB;
ColorTriple (*const kRGBToDisplayP3)(const ColorTriple&) = RGBToDisplayP3;
ColorTriple (*const kDisplayP3ToRGB)(const ColorTriple&) = DisplayP3ToRGB;
ColorTriple (*const kRGBToRec2020)(const ColorTriple&) = RGBToRec2020;
ColorTriple (*const kRec2020ToRGB)(const ColorTriple&) = Rec2020ToRGB;

// The figures CSS Color 4 and its sample code give, to the digits written.
INSTANTIATE_TEST_SUITE_P(
    ReferenceColors, RGBSpacesKnownColorTest,
    ::testing::Values(
        // 0.5 is past the toe: ((0.5 + 0.055)/1.055)^2.4.
        ApproxCase{"MidGreyLinear", kRGBToLinearRGB, {0.5f, 0.5f, 0.5f}, {0.21404114f, 0.21404114f, 0.21404114f}, 1e-7},
        // The toe, and its mirror image below 0.
        ApproxCase{"ToeLinear", kRGBToLinearRGB, {0.04045f, -0.02f, 0}, {0.003130805f, -0.0015479876f, 0}, 1e-9},
        ApproxCase{"NegativeLinear", kRGBToLinearRGB, {-0.5f, -1, 2}, {-0.21404114f, -1, 4.9538457f}, 1e-6},
        ApproxCase{"MirroredEncoding", kLinearRGBToRGB, {-0.21404114f, 1, -1}, {-0.5f, 1, -1}, 1e-6},
        ApproxCase{"RedInDisplayP3", kRGBToDisplayP3, {1, 0, 0}, {0.9175f, 0.2003f, 0.1386f}, 1e-4},
        ApproxCase{"WhiteInDisplayP3", kRGBToDisplayP3, {1, 1, 1}, {1, 1, 1}, 1e-6},
        // P3's red lies outside sRGB: green and blue go below 0, red above 1.
        ApproxCase{"DisplayP3RedInSRGB", kDisplayP3ToRGB, {1, 0, 0}, {1.0930f, -0.2267f, -0.1501f}, 1e-4},
        ApproxCase{"RedInRec2020", kRGBToRec2020, {1, 0, 0}, {0.82346f, 0.32843f, 0.18034f}, 1e-5},
        ApproxCase{"BlackInRec2020", kRGBToRec2020, {0, 0, 0}, {0, 0, 0}, 0},
        ApproxCase{"Rec2020GreenInSRGB", kRec2020ToRGB, {0, 1, 0}, {-0.7904f, 1.0563f, -0.3502f}, 1e-4}),
    testing::NameOfCase());

TEST(RGBSpaces, NonFiniteValuesPassThrough) {
  for (const auto convert :
       {kRGBToLinearRGB, kLinearRGBToRGB, kRGBToDisplayP3, kDisplayP3ToRGB, kRGBToRec2020, kRec2020ToRGB}) {
    for (const float component : convert({kNaN, kNaN, kNaN})) EXPECT_TRUE(std::isnan(component));
  }
  // The curve works on each channel alone, so the two opposite infinities never meet in a sum.
  EXPECT_EQ(RGBToLinearRGB({kInf, -kInf, 0})[0], kInf);
  EXPECT_EQ(RGBToLinearRGB({kInf, -kInf, 0})[1], -kInf);
  // The matrix adds channels, so the others are 0 here: a second infinity could meet a weight of
  // the other sign and give NaN.
  EXPECT_EQ(Rec2020ToRGB({kInf, 0, 0})[0], kInf);
}

// Zeros keep their sign through the mirrored curves, as the C library's copysign keeps it.
TEST(RGBSpaces, SignedZerosStay) {
  // -0.0 and 0.0 compare equal, so an equality check would miss a lost sign; signbit sees it.
  const ColorTriple linear = RGBToLinearRGB({-0.0f, 0.0f, -0.0f});
  EXPECT_TRUE(std::signbit(linear[0]));
  EXPECT_FALSE(std::signbit(linear[1]));
  EXPECT_TRUE(std::signbit(LinearRGBToRGB({-0.0f, 0, 0})[0]));
}

}  // namespace
}  // namespace pigmora
