// ApplyBrush: strengths and their dead zone, near and far weights, the centre cell, button
// precedence, unclamped results and extreme pointer values.
#include "grid/brush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;

struct Gesture {
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  std::int32_t pointerX = 20;  // at least 2 pixels from the origin on both axes
  std::int32_t pointerY = 20;
  std::int32_t movedX = 0;
  std::int32_t movedY = 0;
  int buttons = kLeft;
};

Drag Snapshot(const Gesture& gesture) {
  return Drag{gesture.originX,
              gesture.originY,
              gesture.pointerX,
              gesture.pointerY,
              gesture.movedX,
              gesture.movedY,
              (gesture.buttons & kLeft) != 0,
              (gesture.buttons & kRight) != 0,
              (gesture.buttons & kMiddle) != 0};
}

// How much lightness a fresh grid's cell gained from one drag.
float LightnessRise(const Gesture& drag, int x, int y) {
  Grid grid;
  ApplyBrush(grid, Snapshot(drag));
  return grid.At(x, y)[2] - 0.5f;
}

// --- weights: the drag origin at (0, 0) makes the centre cell (0, 0) ---

struct WeightCase {
  std::string name;
  std::int32_t movedX;
  std::int32_t movedY;
  int x;
  int y;
  double rise;
};

class WeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightTest, RaisesLightnessByStrengthTimesWeight) {
  const WeightCase& weight = GetParam();
  Gesture drag;
  drag.movedX = weight.movedX;
  drag.movedY = weight.movedY;
  EXPECT_NEAR(LightnessRise(drag, weight.x, weight.y), weight.rise, 1e-6);
}

// Ten pixels up gives v = 0.5, ten pixels right h = 0.5. The near weight is 0.5 up to d = 16
// and d^(-1/4) beyond; the far weight d x 0.005 is floored at 0.01, so below d = 2.
INSTANTIATE_TEST_SUITE_P(
    Distances, WeightTest,
    ::testing::Values(
        WeightCase{"UpAtTheCentre", 0, -10, 0, 0, 0.25}, WeightCase{"UpAtDistance16", 0, -10, 16, 0, 0.25},
        WeightCase{"UpAtDistance17", 0, -10, 8, 15, 0.5 / std::pow(17.0, 0.25)},
        WeightCase{"UpAtDistance81", 0, -10, 0, 81, 0.5 / 3},
        WeightCase{"UpAtTheFarCorner", 0, -10, 127, 127, 0.5 / std::pow(127 * std::sqrt(2.0), 0.25)},
        WeightCase{"DownLowersIt", 0, 10, 0, 0, -0.25}, WeightCase{"RightAtTheCentre", 10, 0, 0, 0, 0.005},
        WeightCase{"RightAtDistanceRoot2", 10, 0, 1, 1, 0.005}, WeightCase{"RightAtDistance10", 10, 0, 6, 8, 0.025},
        WeightCase{"RightAtDistance100", 10, 0, 100, 0, 0.25},
        WeightCase{"RightAtTheFarCorner", 10, 0, 127, 127, 0.5 * 127 * std::sqrt(2.0) * 0.005},
        WeightCase{"LeftLowersIt", -10, 0, 100, 0, -0.25}, WeightCase{"UpAndRightAddBoth", 10, -10, 0, 0, 0.255}),
    testing::NameOfCase());

TEST(BrushTest, PaintingDragChangesEveryCellAndOnlyItsComponent) {
  Grid grid;
  Gesture drag;
  drag.movedY = -10;
  ApplyBrush(grid, Snapshot(drag));
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      ASSERT_GT(grid.At(x, y)[2], 0.5f) << x << ", " << y;
      ASSERT_EQ(grid.At(x, y)[0], 0.0f);
      ASSERT_EQ(grid.At(x, y)[1], 0.5f);
    }
  }
}

// --- which button paints what ---

struct ButtonCase {
  std::string name;
  int buttons;
  int component;  // -1: nothing changes
};

class ButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, FirstButtonDownInTheOrderLeftRightMiddleChoosesTheComponent) {
  const ButtonCase& button = GetParam();
  Grid grid;
  Gesture drag;
  drag.movedY = -10;
  drag.buttons = button.buttons;
  ApplyBrush(grid, Snapshot(drag));
  const ColorTriple start = Grid{}.At(0, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(grid.At(0, 0)[k], start[k] + (k == button.component ? 0.25f : 0.0f)) << "component " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         ::testing::Values(ButtonCase{"None", 0, -1}, ButtonCase{"Left", kLeft, 2},
                                           ButtonCase{"Right", kRight, 0}, ButtonCase{"Middle", kMiddle, 1},
                                           ButtonCase{"LeftAndRight", kLeft | kRight, 2},
                                           ButtonCase{"RightAndMiddle", kRight | kMiddle, 0},
                                           ButtonCase{"LeftAndMiddle", kLeft | kMiddle, 2},
                                           ButtonCase{"AllThree", kLeft | kRight | kMiddle, 2}),
                         testing::NameOfCase());

// --- nothing to paint ---

struct StillCase {
  std::string name;
  Gesture drag;
};

class StillTest : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillTest, GridStaysAsItWas) {
  Grid grid;
  grid.At(7, 9) = {1.5f, -0.25f, 2.0f};
  const Grid before = grid;
  ApplyBrush(grid, Snapshot(GetParam().drag));
  EXPECT_EQ(grid.cells, before.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, StillTest,
    ::testing::Values(StillCase{"NoButtonWhileMoving", Gesture{0, 0, 20, 20, 10, -10, 0}},
                      StillCase{"ButtonHeldPointerStill", Gesture{0, 0, 20, 20, 0, 0, kLeft | kRight | kMiddle}},
                      StillCase{"WithinOnePixelOfTheOrigin", Gesture{100, 100, 101, 99, 1, -1, kLeft}}),
    testing::NameOfCase());

// --- the one-pixel dead zone around the drag origin ---

struct DeadZoneCase {
  std::string name;
  bool horizontal;
  std::int32_t offset;  // pointer minus origin on the tested axis
  std::int32_t moved;
  double strength;  // expected h or v
};

class DeadZoneTest : public ::testing::TestWithParam<DeadZoneCase> {};

// Origin (100, 100): centre cell (25, 25). The probe cell lies at distance 100 for h (far
// weight 0.5) and at the centre for v (near weight 0.5), so the rise is half the strength.
TEST_P(DeadZoneTest, MovementPaintsOnlyFromTwoPixelsOut) {
  const DeadZoneCase& zone = GetParam();
  Gesture drag{100, 100, 150, 150, 0, 0, kLeft};
  if (zone.horizontal) {
    drag.pointerX = 100 + zone.offset;
    drag.movedX = zone.moved;
  } else {
    drag.pointerY = 100 + zone.offset;
    drag.movedY = zone.moved;
  }
  const int probeX = zone.horizontal ? 125 : 25;
  EXPECT_NEAR(LightnessRise(drag, probeX, 25), zone.strength * 0.5, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, DeadZoneTest,
    ::testing::Values(DeadZoneCase{"OnePixelRight", true, 1, 1, 0}, DeadZoneCase{"OnePixelLeft", true, -1, -1, 0},
                      DeadZoneCase{"BackAtTheOrigin", true, 0, -5, 0}, DeadZoneCase{"TwoPixelsRight", true, 2, 1, 0.05},
                      DeadZoneCase{"TwoPixelsLeft", true, -2, -2, -0.1}, DeadZoneCase{"OnePixelUp", false, -1, -1, 0},
                      DeadZoneCase{"TwoPixelsUp", false, -2, -2, 0.1},
                      DeadZoneCase{"TwoPixelsDown", false, 2, 3, -0.15}),
    testing::NameOfCase());

// --- the centre cell: drag origin / 4, truncated toward zero ---

struct CentreCase {
  std::string name;
  std::int32_t originX;
  std::int32_t originY;
  int centreX;
  int centreY;
};

class CentreTest : public ::testing::TestWithParam<CentreCase> {};

// With h = 0.5 a cell 10 cells from the centre gains exactly 0.025; a centre one cell off on
// either axis puts the probes 9.2 to 10.8 cells away. The probes sit 6 and 8 cells out, on
// the side of the centre where the grid is.
TEST_P(CentreTest, CellsTenFromTheCentreGainTheirFarWeight) {
  const CentreCase& centre = GetParam();
  Gesture drag{centre.originX, centre.originY, centre.originX + 20, centre.originY + 20, 10, 0, kLeft};
  const int signX = centre.centreX + 8 < kGridSize ? 1 : -1;
  const int signY = centre.centreY + 8 < kGridSize ? 1 : -1;
  for (const auto& [outX, outY] : {std::pair{6, 8}, std::pair{8, 6}}) {
    const int x = centre.centreX + signX * outX;
    const int y = centre.centreY + signY * outY;
    ASSERT_TRUE(x >= 0 && x < kGridSize && y >= 0 && y < kGridSize);
    EXPECT_NEAR(LightnessRise(drag, x, y), 0.025, 1e-7) << "cell " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Origins, CentreTest,
                         ::testing::Values(CentreCase{"Inside", 203, 300, 50, 75},
                                           CentreCase{"TopLeftPixel", 0, 0, 0, 0},
                                           CentreCase{"WithinTheFirstCell", 3, 3, 0, 0},
                                           CentreCase{"BottomRightPixel", 511, 511, 127, 127},
                                           CentreCase{"SevenLeftOfTheWindow", -7, 40, -1, 10},
                                           CentreCase{"ThreeAboveTheWindow", 40, -3, 10, 0},
                                           CentreCase{"FourLeftOfTheWindow", -4, -7, -1, -1}),
                         testing::NameOfCase());

// --- stored values are neither clamped nor wrapped ---

struct UnboundedCase {
  std::string name;
  int buttons;
  int component;
  float start;
  std::int32_t movedY;
  float painted;
};

class UnboundedTest : public ::testing::TestWithParam<UnboundedCase> {};

TEST_P(UnboundedTest, ComponentsMayLeaveZeroToOne) {
  const UnboundedCase& unbounded = GetParam();
  Grid grid;
  grid.At(0, 0)[unbounded.component] = unbounded.start;
  Gesture drag;
  drag.movedY = unbounded.movedY;
  drag.buttons = unbounded.buttons;
  ApplyBrush(grid, Snapshot(drag));
  EXPECT_FLOAT_EQ(grid.At(0, 0)[unbounded.component], unbounded.painted);
}

INSTANTIATE_TEST_SUITE_P(Values, UnboundedTest,
                         ::testing::Values(UnboundedCase{"LightnessAboveOne", kLeft, 2, 0.9f, -10, 1.15f},
                                           UnboundedCase{"LightnessBelowZero", kLeft, 2, 0.1f, 10, -0.15f},
                                           UnboundedCase{"HueNotWrapped", kRight, 0, 0.95f, -10, 1.2f},
                                           UnboundedCase{"SaturationBelowZero", kMiddle, 1, 0.0f, 10, -0.25f},
                                           UnboundedCase{"PaintingBackFromAbove", kLeft, 2, 1.7f, 10, 1.45f}),
                         testing::NameOfCase());

// --- extreme pointer values: no overflow, true distances ---

TEST(BrushTest, FarAwayOriginUsesTheTrueDistance) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Grid grid;
  ApplyBrush(grid, Snapshot(Gesture{kMin, kMin, kMax, kMin, kMax, 0, kLeft}));
  // Centre (-2^29, -2^29); cell (0, 0) lies 2^29 x sqrt(2) cells away.
  const double h = 2147483647.0 * 0.05;
  const double distance = std::hypot(536870912.0, 536870912.0);
  EXPECT_NEAR(grid.At(0, 0)[2], h * distance * 0.005, 1e-5 * h * distance * 0.005);
  for (const ColorTriple& cell : grid.cells) ASSERT_TRUE(std::isfinite(cell[2]));
}

TEST(BrushTest, MostNegativeMovementUpPaintsUpward) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  Grid grid;
  ApplyBrush(grid, Snapshot(Gesture{0, 0, 0, kMin, 0, kMin, kLeft}));
  const double v = 2147483648.0 * 0.05;
  EXPECT_NEAR(grid.At(0, 0)[2], v * 0.5, 1e-6 * v);
}

}  // namespace
}  // namespace pigmora
