// The fast brush against the reference, bit for bit: random grids (out of range, infinite,
// NaN, signed zeros) painted by random strokes from drag origins inside, beside and far
// outside the window, with every button combination and the dead zone on either axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "grid/brush.h"
#include "tests/grid/random_states.h"
#include "tests/grid/reference_grid.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

using pigmora::testing::PrintTo;

Drag Snapshot(std::int32_t originX, std::int32_t originY, std::int32_t pointerX, std::int32_t pointerY,
              std::int32_t movedX, std::int32_t movedY, int buttons) {
  return Drag{originX,           originY, pointerX, pointerY, movedX, movedY, (buttons & 1) != 0, (buttons & 2) != 0,
              (buttons & 4) != 0};
}

// Applies the stroke to the grid with both brushes and checks that they agree; the grid
// then holds the painted result, for the next stroke.
::testing::AssertionResult PaintBoth(Grid& grid, const Drag& drag) {
  Grid expected = grid;
  reference::ApplyBrush(expected, drag);
  ApplyBrush(grid, drag);
  return SameCells(expected, grid);
}

// A stroke from the given origin: the pointer near it (often inside the dead zone on an
// axis) or anywhere, moved by a small, large or extreme amount, with any buttons.
Drag RandomStroke(StateSampler& sample, std::int32_t originX, std::int32_t originY) {
  auto near = [&](std::int32_t origin) {
    const std::int64_t offset = sample.Chance(0.3) ? sample.Integer(-2, 2) : sample.Integer(-300, 300);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(origin + offset, kMinInt, kMaxInt));
  };
  auto movement = [&] {
    if (sample.Chance(0.05)) return sample.Chance(0.5) ? kMinInt : kMaxInt;
    if (sample.Chance(0.2)) return 0;
    return sample.Integer(-40, 40);
  };
  const std::int32_t pointerX = sample.Chance(0.1) ? sample.PixelCoordinate() : near(originX);
  const std::int32_t pointerY = sample.Chance(0.1) ? sample.PixelCoordinate() : near(originY);
  return Snapshot(originX, originY, pointerX, pointerY, movement(), movement(), sample.Integer(0, 7));
}

// --- strokes from chosen drag origins ---

struct OriginCase {
  std::string name;
  std::int32_t x;
  std::int32_t y;
};

class BrushOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(BrushOriginTest, RandomStrokesPaintTheSameBitsAsTheReference) {
  const OriginCase& origin = GetParam();
  StateSampler sample(static_cast<std::uint32_t>(origin.x) * 31u + static_cast<std::uint32_t>(origin.y));
  Grid grid = sample.PaintedGrid();
  for (int stroke = 0; stroke < 40; ++stroke) {
    ASSERT_TRUE(PaintBoth(grid, RandomStroke(sample, origin.x, origin.y))) << "stroke " << stroke;
  }
}

// The centre is origin / 4: inside the grid the weights come from the table, outside it the
// cells beyond the table's reach (more than 127 cells away on an axis) are computed directly.
INSTANTIATE_TEST_SUITE_P(
    Origins, BrushOriginTest,
    ::testing::Values(OriginCase{"Inside", 203, 300}, OriginCase{"TopLeftPixel", 0, 0},
                      OriginCase{"BottomRightPixel", 511, 511}, OriginCase{"JustLeftAndAbove", -7, -3},
                      OriginCase{"JustRightAndBelow", 515, 700}, OriginCase{"HalfAGridLeft", -256, 128},
                      OriginCase{"ACellBeyondTheTableAbove", 200, -4},
                      OriginCase{"ACellBeyondTheTableBelow", 100, 1020}, OriginCase{"FarBeyondBoth", 9000, -7000},
                      OriginCase{"MostNegative", kMinInt, kMinInt}, OriginCase{"MostPositive", kMaxInt, kMaxInt},
                      OriginCase{"MixedExtremes", kMinInt, kMaxInt}),
    testing::NameOfCase());

// --- anything at all, origin included ---

TEST(BrushEquivalenceTest, FullyRandomSnapshotsPaintTheSameBits) {
  StateSampler sample(7u);
  for (int trial = 0; trial < 60; ++trial) {
    Grid grid = sample.PaintedGrid();
    const std::int32_t originX = sample.PixelCoordinate();
    const std::int32_t originY = sample.PixelCoordinate();
    for (int stroke = 0; stroke < 3; ++stroke) {
      ASSERT_TRUE(PaintBoth(grid, RandomStroke(sample, originX, originY))) << "trial " << trial;
    }
  }
}

// --- every button combination with either axis in the dead zone ---

struct AxisCase {
  std::string name;
  std::int32_t pointerX;
  std::int32_t pointerY;
};

struct ButtonCase {
  std::string name;
  AxisCase axes;
  int buttons;
};

// Each axis case with each of the eight button combinations.
std::vector<ButtonCase> EveryButtonCombination(const std::vector<AxisCase>& axisCases) {
  std::vector<ButtonCase> cases;
  for (const AxisCase& axes : axisCases) {
    for (int buttons = 0; buttons < 8; ++buttons) {
      cases.push_back({axes.name + "Buttons" + std::to_string(buttons), axes, buttons});
    }
  }
  return cases;
}

class BrushButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// Cells holding -0, +0, NaN and infinities show whether a zero strength still adds a signed
// zero (it must not change -0 into +0 unless the reference does) and whether NaN keeps its bits.
TEST_P(BrushButtonTest, SignedZerosAndNaNKeepTheirBits) {
  const AxisCase& axes = GetParam().axes;
  const int buttons = GetParam().buttons;
  Grid grid;
  const float awkward[] = {-0.0f,
                           0.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::signaling_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           1e-45f,
                           -1e-45f};
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    for (std::size_t k = 0; k < 3; ++k) grid.cells[i][k] = awkward[(i + k) % std::size(awkward)];
  }
  for (const auto& [movedX, movedY] : {std::pair{7, -5}, std::pair{0, 3}, std::pair{-4, 0}, std::pair{0, 0}}) {
    ASSERT_TRUE(PaintBoth(grid, Snapshot(200, 200, axes.pointerX, axes.pointerY, movedX, movedY, buttons)))
        << "moved " << movedX << ", " << movedY;
  }
}

INSTANTIATE_TEST_SUITE_P(Combinations, BrushButtonTest,
                         ::testing::ValuesIn(EveryButtonCombination({{"BothAxesPaint", 230, 170},
                                                                     {"OnlyVertical", 201, 170},
                                                                     {"OnlyHorizontal", 230, 199},
                                                                     {"NeitherAxis", 199, 201}})),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
