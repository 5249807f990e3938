/*
 * Checks the print models (CMY and CMYK) and the video models (YIQ and YUV) against known values
 * in both directions. CMY is 1 minus each channel, and CMYK is built on it by taking the smallest
 * ink out as K, so separate tests cover that step, its rounding and its edge cases. The video
 * conversions share one table of reference colours, each row with its own tolerance. The last test
 * checks that NaN input comes out as NaN.
 */
#include "colormodels/print_video.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ApproxCase;
using testing::ExpectComponentsFloatEq;
using testing::kNaN;
using testing::PrintTo;

TEST(CMY, IsTheComplementBothWays) {
  EXPECT_EQ(RGBToCMY({0.25f, 1, 0}), (ColorTriple{0.75f, 0, 1}));
  EXPECT_EQ(CMYToRGB({0.75f, 0, 1}), (ColorTriple{0.25f, 1, 0}));
  EXPECT_EQ(RGBToCMY({1.5f, -0.5f, 0.5f}), (ColorTriple{-0.5f, 1.5f, 0.5f}));  // unclamped
}

struct QuadCase {
  const char* name;
  ColorTriple in;
  ColorQuad expected;
};

class RGBToCMYKTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(RGBToCMYKTest, PullsTheCommonInkIntoKey) {
  ExpectComponentsFloatEq(RGBToCMYK(GetParam().in), GetParam().expected);
}

// For Mixed, CMY is {0.8, 0.6, 0.4}, so K = 0.4 and the inks are (0.8 - 0.4)/0.6 = 2/3, (0.6 -
// 0.4)/0.6 = 1/3 and 0. For Black, K is 1 and the divisor 1 - K is 0, yet the inks must come out
// as 0, not NaN.
INSTANTIATE_TEST_SUITE_P(KnownColors, RGBToCMYKTest,
                         ::testing::Values(QuadCase{"Black", {0, 0, 0}, {0, 0, 0, 1}},
                                           QuadCase{"White", {1, 1, 1}, {0, 0, 0, 0}},
                                           QuadCase{"Grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0, 0.5f}},
                                           QuadCase{"Mixed", {0.2f, 0.4f, 0.6f}, {2.0f / 3.0f, 1.0f / 3.0f, 0, 0.4f}}),
                         testing::NameOfCase());

TEST(RGBToCMYK, MixedColorCarriesTheRoundingOfEachStep) {
  // K = 1 - 0.6f rounds to 0.39999998, and M = (0.6f - K)/(1 - K) lands two ulps above 1/3.
  const ColorQuad cmyk = RGBToCMYK({0.2f, 0.4f, 0.6f});
  // Exact equality pins the float steps: carried in double to the end, M would round to the float
  // nearest 1/3, two ulps lower.
  EXPECT_EQ(cmyk[1], 0.3333334f);
  EXPECT_EQ(cmyk[3], 0.39999998f);
}

TEST(CMYToCMYK, ComponentsAboveOneNeverRaiseKey) {
  // K starts from 1 and none of these values is smaller, so it stays 1 and the inks are 0, not
  // quotients over 1 - K = 0.
  EXPECT_EQ(CMYToCMYK({1.2f, 1.5f, 1.1f}), (ColorQuad{0, 0, 0, 1}));
  // Only a smaller value replaces K, so a NaN is skipped and itself passes into its ink.
  const ColorQuad withNaN = CMYToCMYK({kNaN, 0.5f, 0.75f});
  EXPECT_TRUE(std::isnan(withNaN[0]));
  EXPECT_EQ(withNaN[1], 0.0f);
  EXPECT_EQ(withNaN[2], 0.5f);
  EXPECT_EQ(withNaN[3], 0.5f);
}

TEST(CMYKToCMY, SpreadsTheKeyBackOverEachInk) {
  // Each ink becomes c(1 - K) + K: 0.5 * 0.5 + 0.5 = 0.75, and an ink of 0 comes back as K itself.
  EXPECT_EQ(CMYKToCMY({0.5f, 0, 1, 0.5f}), (ColorTriple{0.75f, 0.5f, 1}));
  EXPECT_EQ(CMYKToRGB({0, 0, 0, 1}), (ColorTriple{0, 0, 0}));
}

class VideoKnownColorTest : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(VideoKnownColorTest, MatchesTheReferenceValues) {
  testing::ExpectMatchesReference(GetParam());
}

ColorTriple (*const kRGBToYIQ)(const ColorTriple&) = RGBToYIQ;
ColorTriple (*const kYIQToRGB)(const ColorTriple&) = YIQToRGB;
ColorTriple (*const kRGBToYUV)(const ColorTriple&) = RGBToYUV;
ColorTriple (*const kYUVToRGB)(const ColorTriple&) = YUVToRGB;

// Y of YUV runs from -1 for black to 1 for white: red gives 2 * 0.299 - 1 = -0.402, and mid grey
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    ReferenceColors, VideoKnownColorTest,
    ::testing::Values(ApproxCase{"YIQBlack", kRGBToYIQ, {0, 0, 0}, {0, 0, 0}, 0},
                      // The I and Q rows sum to zero: a grey carries no chroma.
                      ApproxCase{"YIQGrey", kRGBToYIQ, {0.3f, 0.3f, 0.3f}, {0.3f, 0, 0}, 1e-7},
                      ApproxCase{"YIQWhite", kRGBToYIQ, {1, 1, 1}, {1, 0, 0}, 1e-7},
                      ApproxCase{"YIQRed", kRGBToYIQ, {1, 0, 0}, {0.299f, 0.595716f, 0.211456f}, 1e-7},
                      ApproxCase{"YIQGreyBack", kYIQToRGB, {0.6f, 0, 0}, {0.6f, 0.6f, 0.6f}, 0},
                      ApproxCase{"YUVBlack", kRGBToYUV, {0, 0, 0}, {-1, 0, 0}, 0},
                      ApproxCase{"YUVWhite", kRGBToYUV, {1, 1, 1}, {1, 0, 0}, 1e-7},
                      ApproxCase{"YUVGrey", kRGBToYUV, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 1e-7},
                      ApproxCase{"YUVBlue", kRGBToYUV, {0, 0, 1}, {-0.772f, 0.9998f, -0.1626f}, 1e-4},
                      ApproxCase{"YUVRed", kRGBToYUV, {1, 0, 0}, {-0.402f, -0.3374f, 0.9996f}, 1e-4},
                      ApproxCase{"YUVGreyBack", kYUVToRGB, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0}),
    testing::NameOfCase());

ColorTriple (*const kRGBToCMY)(const ColorTriple&) = RGBToCMY;

TEST(PrintVideo, NaNPassesThrough) {
  const ColorTriple nan{kNaN, kNaN, kNaN};
  for (const auto convert : {kRGBToCMY, kRGBToYIQ, kYIQToRGB, kRGBToYUV, kYUVToRGB}) {
    for (const float component : convert(nan)) EXPECT_TRUE(std::isnan(component));
  }
  // K enters the sum for every ink, so a NaN there alone makes all three components NaN.
  for (const float component : CMYKToCMY({0.5f, 0.5f, 0.5f, kNaN})) EXPECT_TRUE(std::isnan(component));
}

}  // namespace
}  // namespace pigmora
