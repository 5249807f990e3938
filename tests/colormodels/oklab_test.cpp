#include "colormodels/oklab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "colormodels/cie.h"
#include "colormodels/lch.h"
#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::ApproxCase;
using testing::kInf;
using testing::kNaN;

class OKLabKnownColorTest : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(OKLabKnownColorTest, MatchesTheReferenceValues) {
  testing::ExpectMatchesReference(GetParam());
}

ColorTriple (*const kRGBToOKLab)(const ColorTriple&) = RGBToOKLab;
ColorTriple (*const kOKLabToRGB)(const ColorTriple&) = OKLabToRGB;
ColorTriple (*const kRGBToOKLCh)(const ColorTriple&) = RGBToOKLCh;
ColorTriple (*const kOKLChToRGB)(const ColorTriple&) = OKLChToRGB;
ColorTriple (*const kOKLabToOKLCh)(const ColorTriple&) = OKLabToOKLCh;
ColorTriple (*const kOKLChToOKLab)(const ColorTriple&) = OKLChToOKLab;

// CSS Color 4's figures (its examples give red as oklch(62.8% 0.2577 29.23) and blue as
// oklch(45.2% 0.313 264.05)); hues in turns, degrees / 360.
INSTANTIATE_TEST_SUITE_P(
    ReferenceColors, OKLabKnownColorTest,
    ::testing::Values(
        ApproxCase{"Red", kRGBToOKLab, {1, 0, 0}, {0.62796f, 0.22486f, 0.12585f}, 1e-5},
        ApproxCase{"RedPolar", kRGBToOKLCh, {1, 0, 0}, {0.62796f, 0.25768f, 29.2339f / 360}, 1e-5},
        ApproxCase{"BluePolar", kRGBToOKLCh, {0, 0, 1}, {0.45201f, 0.31321f, 264.052f / 360}, 1e-5},
        // The published matrices put white a hair off the axis: (1 - 7e-9, 8e-11, 4e-8).
        ApproxCase{"White", kRGBToOKLab, {1, 1, 1}, {1, 0, 0}, 1e-7},
        ApproxCase{"Black", kRGBToOKLab, {0, 0, 0}, {0, 0, 0}, 0},
        ApproxCase{"BackToRed", kOKLabToRGB, {0.6279554f, 0.2248631f, 0.1258463f}, {1, 0, 0}, 2e-6},
        // Outside the sRGB gamut: channels beyond 0..1, nothing clamped.
        ApproxCase{"VividGreenOutsideSRGB", kOKLChToRGB, {0.8f, 0.3f, 0.4f}, {-0.3005f, 0.9163f, -0.1670f}, 1e-4},
        ApproxCase{"QuarterTurnIsPlusB", kOKLChToOKLab, {0.5f, 0.25f, 0.25f}, {0.5f, 0, 0.25f}, 0},
        ApproxCase{"HalfTurnIsMinusA", kOKLChToOKLab, {0.5f, 0.25f, 0.5f}, {0.5f, -0.25f, 0}, 0}),
    testing::NameOfCase());

// OKLCh is LCh's polar step over OKLab, and the chains are the compositions, bit for bit.
TEST(OKLCh, ChainsAreTheCompositionsOfTheirSteps) {
  std::mt19937 engine(5u);
  std::uniform_real_distribution<float> wide(-0.5f, 1.5f);
  for (int i = 0; i < 20000; ++i) {
    const ColorTriple rgb{wide(engine), wide(engine), wide(engine)};
    const ColorTriple oklab = RGBToOKLab(rgb);
    EXPECT_EQ(RGBToOKLCh(rgb), OKLabToOKLCh(oklab));
    EXPECT_EQ(OKLabToOKLCh(oklab), LabToLCh(oklab));
    const ColorTriple oklch = RGBToOKLCh(rgb);
    EXPECT_EQ(OKLChToRGB(oklch), OKLabToRGB(OKLChToOKLab(oklch)));
    EXPECT_EQ(OKLChToOKLab(oklch), LChToLab(oklch));
  }
}

TEST(OKLab, NonFiniteValuesPassThrough) {
  for (const auto convert : {kRGBToOKLab, kOKLabToRGB, kRGBToOKLCh, kOKLChToRGB, kOKLabToOKLCh, kOKLChToOKLab}) {
    for (const float component : convert({kNaN, kNaN, kNaN})) EXPECT_TRUE(std::isnan(component));
  }
  // An infinite channel gives infinite cone responses, whose differences (a and b) are NaN.
  EXPECT_TRUE(std::isnan(RGBToOKLab({kInf, 0, 0})[1]));
}

}  // namespace
}  // namespace pigmora
