#include "colormodels/cie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ApproxCase;
using testing::kInf;
using testing::kNaN;

class CIEKnownColorTest : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(CIEKnownColorTest, MatchesTheReferenceValues) {
  testing::ExpectMatchesReference(GetParam());
}

ColorTriple (*const kRGBToXYZ)(const ColorTriple&) = RGBToXYZ;
ColorTriple (*const kXYZToRGB)(const ColorTriple&) = XYZToRGB;
ColorTriple (*const kXYZToLab)(const ColorTriple&) = XYZToLab;
ColorTriple (*const kLabToXYZ)(const ColorTriple&) = LabToXYZ;
ColorTriple (*const kRGBToLab)(const ColorTriple&) = RGBToLab;
ColorTriple (*const kLabToRGB)(const ColorTriple&) = LabToRGB;

// The reference values are the D65 sRGB figures to the digits given; tolerances match them.
INSTANTIATE_TEST_SUITE_P(
    ReferenceColors, CIEKnownColorTest,
    ::testing::Values(
        ApproxCase{"BlackXYZ", kRGBToXYZ, {0, 0, 0}, {0, 0, 0}, 1e-6},
        ApproxCase{"BlackLab", kRGBToLab, {0, 0, 0}, {0, 0, 0}, 1e-6},
        // Matrix rows sum to 95.05 and 108.9 against the white's 95.047 and 108.883.
        ApproxCase{"WhiteXYZ", kRGBToXYZ, {1, 1, 1}, {1.00003f, 1, 1.00016f}, 1e-5},
        ApproxCase{"WhiteLab", kRGBToLab, {1, 1, 1}, {100, 0.005f, -0.010f}, 1e-3},
        ApproxCase{"RedXYZ", kRGBToXYZ, {1, 0, 0}, {0.43389f, 0.2126f, 0.017725f}, 1e-5},
        ApproxCase{"RedLab", kRGBToLab, {1, 0, 0}, {53.233f, 80.109f, 67.220f}, 1e-3},
        ApproxCase{"LabWhiteToRGB", kLabToRGB, {100, 0, 0}, {1.000001f, 1.000033f, 0.999927f}, 2e-6},
        ApproxCase{"LabBlackToRGB", kLabToRGB, {0, 0, 0}, {0, 0, 0}, 1e-6},
        // Outside the gamut: nothing is clamped.
        ApproxCase{"LabOutOfGamutToRGB", kLabToRGB, {50, 100, -100}, {0.704f, -0.233f, 1.156f}, 1e-3},
        // Below 0.008856 f is the line 7.787 t + 16/116: L* = 116 * 7.787 * 0.008.
        ApproxCase{"DarkXYZToLabLinearBranch", kXYZToLab, {0.008f, 0.008f, 0.008f}, {7.226336f, 0, 0}, 1e-4},
        // fy = 21/116, whose cube 0.00593 is under the threshold: (5/116)/7.787.
        ApproxCase{"DarkLabToXYZLinearBranch", kLabToXYZ, {5, 0, 0}, {0.0055353f, 0.0055353f, 0.0055353f}, 1e-7},
        // fy = 0.5, cube 0.125.
        ApproxCase{"LabToXYZCubeBranch", kLabToXYZ, {42, 0, 0}, {0.125f, 0.125f, 0.125f}, 1e-7}),
    testing::NameOfCase());

// The two halves of the sRGB curve nearly meet at 0.04045, so which one ran is told apart by
// recomputing both from the formula and checking the result against each.
TEST(RGBToXYZ, LinearisingThresholdIsStrict) {
  constexpr float kThreshold = 0.04045f;
  const auto luminanceOf = [](double linear) {
    const float scaled = static_cast<float>(static_cast<double>(static_cast<float>(linear)) * 100.0);
    return static_cast<float>(0.2126f * static_cast<double>(scaled) / 100.0);
  };
  const float toe = luminanceOf(static_cast<double>(kThreshold) / static_cast<double>(12.92f));
  const float power = luminanceOf(
      std::pow((static_cast<double>(kThreshold) + static_cast<double>(0.055f)) / static_cast<double>(1.055f), 2.4f));
  ASSERT_NE(toe, power) << "the two branches must differ for this test to see which one ran";
  EXPECT_EQ(RGBToXYZ({kThreshold, 0, 0})[1], toe);
  // One float step above, the power branch applies.
  const float above = std::nextafter(kThreshold, 1.0f);
  EXPECT_NEAR(RGBToXYZ({above, 0, 0})[1], 0.2126 * std::pow((static_cast<double>(above) + 0.055) / 1.055, 2.4), 1e-9);
}

TEST(CIE, NaNPassesThroughEveryConversion) {
  const ColorTriple nan{kNaN, kNaN, kNaN};
  for (const auto convert : {kRGBToXYZ, kXYZToRGB, kXYZToLab, kLabToXYZ, kRGBToLab, kLabToRGB}) {
    for (const float component : convert(nan)) EXPECT_TRUE(std::isnan(component));
  }
}

TEST(CIE, InfinityPassesThrough) {
  EXPECT_EQ(RGBToXYZ({kInf, 0, 0})[0], kInf);
  EXPECT_EQ(XYZToLab({0, kInf, 0})[0], kInf);
  EXPECT_EQ(LabToXYZ({kInf, 0, 0})[1], kInf);
}

}  // namespace
}  // namespace pigmora
