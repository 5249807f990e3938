#include "colormodels/lch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::kInf;
using testing::kNaN;
using testing::TripleCase;

class LabToLChTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(LabToLChTest, GivesChromaAndHueInTurns) {
  testing::ExpectComponentsFloatEq(LabToLCh(GetParam().in), GetParam().expected);
}

// Hues counter-clockwise from +a*, in turns; a colour without chroma has hue 0 whatever the signs
// of its zeros (atan2 would give a half turn for (-0, -0)).
INSTANTIATE_TEST_SUITE_P(Colours, LabToLChTest,
                         ::testing::Values(TripleCase{"PlusA", {50, 30, 0}, {50, 30, 0}},
                                           TripleCase{"PlusB", {50, 0, 30}, {50, 30, 0.25f}},
                                           TripleCase{"MinusA", {50, -30, 0}, {50, 30, 0.5f}},
                                           TripleCase{"MinusAWithMinusZeroB", {50, -30, -0.0f}, {50, 30, 0.5f}},
                                           TripleCase{"MinusB", {50, 0, -30}, {50, 30, 0.75f}},
                                           TripleCase{"Diagonal", {50, 3, 3}, {50, 4.2426405f, 0.125f}},
                                           TripleCase{"ThreeFourFive", {20, -3, -4}, {20, 5, 0.6475836f}},
                                           TripleCase{"Grey", {50, 0, 0}, {50, 0, 0}},
                                           TripleCase{"GreyOfMinusZeros", {50, -0.0f, -0.0f}, {50, 0, 0}}),
                         testing::NameOfCase());

// Just below +a* the angle is a full turn less a sliver: in float it rounds to 1, which is the
// same hue as 0 and is given as 0, so every hue lies in [0, 1).
TEST(LabToLCh, HueJustBelowAFullTurnWrapsToZero) {
  const float hue = LabToLCh({50, 1, -1e-9f})[2];
  EXPECT_EQ(hue, 0.0f);
  EXPECT_FALSE(std::signbit(hue));
  const float larger = LabToLCh({50, 1, -1e-3f})[2];
  EXPECT_LT(larger, 1.0f);
  EXPECT_GT(larger, 0.99f);
}

TEST(LabToLCh, HueStaysBelowOneForTheSmallestNegativeB) {
  for (const float b : {-std::numeric_limits<float>::denorm_min(), -1e-30f, -1e-8f, -1e-7f}) {
    const float hue = LabToLCh({50, 100, b})[2];
    EXPECT_GE(hue, 0.0f) << b;
    EXPECT_LT(hue, 1.0f) << b;
  }
}

class LChToLabTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(LChToLabTest, TurnsChromaAroundTheAxis) {
  testing::ExpectComponentsFloatEq(LChToLab(GetParam().in), GetParam().expected);
}

// Whole quarter turns are exact, at any number of turns, negative ones included.
INSTANTIATE_TEST_SUITE_P(Colours, LChToLabTest,
                         ::testing::Values(TripleCase{"Zero", {50, 30, 0}, {50, 30, 0}},
                                           TripleCase{"Quarter", {50, 30, 0.25f}, {50, 0, 30}},
                                           TripleCase{"Half", {50, 30, 0.5f}, {50, -30, 0}},
                                           TripleCase{"ThreeQuarters", {50, 30, 0.75f}, {50, 0, -30}},
                                           TripleCase{"FullTurn", {50, 30, 1}, {50, 30, 0}},
                                           TripleCase{"ManyTurnsBack", {50, 30, -7.75f}, {50, 0, 30}},
                                           TripleCase{"Eighth", {50, 4.2426405f, 0.125f}, {50, 3, 3}},
                                           TripleCase{"NoChroma", {50, 0, 0.3f}, {50, 0, 0}}),
                         testing::NameOfCase());

TEST(LCh, NonFiniteValues) {
  EXPECT_TRUE(std::isnan(LabToLCh({50, kNaN, 1})[2]));
  EXPECT_TRUE(std::isnan(LabToLCh({50, kNaN, 1})[1]));
  EXPECT_EQ(LabToLCh({50, kInf, 1})[1], kInf);
  EXPECT_EQ(LabToLCh({50, kInf, 1})[2], 0.0f);  // along +a*
  EXPECT_TRUE(std::isnan(LChToLab({50, 30, kInf})[1]));
  EXPECT_TRUE(std::isnan(LChToLab({50, 30, kNaN})[2]));
}

}  // namespace
}  // namespace pigmora
