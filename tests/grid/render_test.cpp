// RenderGrid and the per-cell steps behind it: the clamped copy, the tint of each blob in
// list order, and the opaque pixel written at (column x, row y).
#include "grid/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "grid/shading.h"
#include "tests/grid/reference_grid.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// The bytes come from truncation, not rounding: lightness 0.5 with saturation 0.5 gives channels
// 0.75 and 0.25, and 0.75 * 255 = 191.25 becomes 0xBF while 0.25 * 255 = 63.75 becomes 0x3F.
constexpr std::uint32_t kDefaultCellPixel = 0xFFBF3F3F;  // HSL (0, 0.5, 0.5), opaque

// The cases fill this by position, so the field order is part of every braced blob in the tables
// below.
struct BlobSetup {
  float x;
  float y;
  float radius;
  ColorTriple targ;
  float str;
};

void Append(MiceList& mice, const BlobSetup& setup) {
  auto blob = std::make_unique<mouse>();
  blob->x = setup.x;
  blob->y = setup.y;
  blob->radius = setup.radius;
  blob->targ = setup.targ;
  blob->str = setup.str;
  // The blob's address is kept before ownership moves into the list, because the moved-from
  // pointer can't be used to store the link that Append returns.
  mouse& placed = *blob;
  placed.link = mice.Append(std::move(blob));
}

// --- tinting one cell ---

struct ShadeCase {
  std::string name;
  ColorTriple cell;
  int x;
  int y;
  std::vector<BlobSetup> blobs;
  // The expected colour, worked out by hand from component + (targ - component) * (1 - f) * str
  // for each blob in turn, where f is the distance divided by the radius.
  ColorTriple shaded;
};

class ShadeTest : public ::testing::TestWithParam<ShadeCase> {};

// The renderer's whole-grid shading, read back at cell (x, y).
ColorTriple ShadeInPlanes(const ColorTriple& cell, int x, int y, const MiceList& mice) {
  Grid grid;
  grid.At(x, y) = cell;
  const auto planes = std::make_unique<ShadingPlanes>();
  // Clamping fills the planes from the grid, so it has to come before the tints, which then change
  // the planes in place.
  ClampGrid(grid, *planes);
  mice.ForEach([&](const mouse& blob) { TintByBlob(*planes, blob); });
  // Planes are laid out column by column, with y running fastest: cell (3, 4) is at 3 * 128 + 4 =
  // 388.
  const int at = x * kGridSize + y;
  return {planes->component[0][at], planes->component[1][at], planes->component[2][at]};
}

// The fast renderer and the reference are each held to the hand-worked colour, so an error that
// both share still fails here.
TEST_P(ShadeTest, ClampsThenTintsByEachBlobInOrder) {
  const ShadeCase& shade = GetParam();
  MiceList mice;
  for (const BlobSetup& blob : shade.blobs) Append(mice, blob);
  const ColorTriple inPlanes = ShadeInPlanes(shade.cell, shade.x, shade.y, mice);
  const ColorTriple stepByStep = reference::ShadeCell(shade.cell, shade.x, shade.y, mice);
  for (int k = 0; k < 3; ++k) {
    // Values such as 0.475 have no exact float, so the comparison allows a few units in the last
    // place.
    EXPECT_FLOAT_EQ(inPlanes[k], shade.shaded[k]) << "component " << k;
    EXPECT_FLOAT_EQ(stepByStep[k], shade.shaded[k]) << "reference, component " << k;
  }
}

// Most blobs here sit at (0.5, 0.5) with radius 0.25: cell (64, 64) is the centre (f = 0),
// (80, 64) lies halfway out (f = 0.5), (95, 64) just inside the rim (f = 0.96875), (96, 64)
// on the rim and (97, 64) just outside.
const ColorTriple kCell{0.2f, 0.4f, 0.6f};
const ColorTriple kTarget{0.6f, 0.8f, 0.1f};
const BlobSetup kHalfStrength{0.5f, 0.5f, 0.25f, kTarget, 0.5f};

// Halfway out, the pull is 0.5 * 0.5 = 0.25, so 0.2 moves toward 0.6 by a quarter of 0.4 and
// becomes 0.3. Clamping shows in the third component 1.7: it becomes 1, and the mean with 0.1 is
// 0.55, where the raw value would give 0.9. Hue 0.1 pulled toward 0.9 gives 0.5, not a path round
// the colour circle. The last two cases swap two blobs: lightness goes 0.5, 0.75, 0.375 one way
// and 0.5, 0.25, 0.625 the other.
INSTANTIATE_TEST_SUITE_P(
    Cells, ShadeTest,
    ::testing::Values(
        ShadeCase{"NoBlobs", kCell, 64, 64, {}, kCell},
        ShadeCase{"StoredValuesClampedToZeroToOne", {-0.2f, 1.7f, 0.5f}, 3, 4, {}, {0, 1, 0.5f}},
        ShadeCase{
            "NotANumberClampsToZero", {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f}, 0, 0, {}, {0, 0.5f, 0.5f}},
        ShadeCase{"CentreWithHalfStrengthGivesTheMean", kCell, 64, 64, {kHalfStrength}, {0.4f, 0.6f, 0.35f}},
        ShadeCase{"HalfwayOutPullsAQuarter", kCell, 80, 64, {kHalfStrength}, {0.3f, 0.5f, 0.475f}},
        ShadeCase{"JustInsideTheRimPullsALittle", kCell, 95, 64, {kHalfStrength}, {0.20625f, 0.40625f, 0.5921875f}},
        ShadeCase{"OnTheRimUnchanged", kCell, 96, 64, {kHalfStrength}, kCell},
        ShadeCase{"JustOutsideUnchanged", kCell, 97, 64, {kHalfStrength}, kCell},
        ShadeCase{
            "FullStrengthAtTheCentreGivesTheTarget", kCell, 64, 64, {{0.5f, 0.5f, 0.25f, kTarget, 1.0f}}, kTarget},
        ShadeCase{"ClampedCopyIsWhatGetsTinted", {0.2f, 0.4f, 1.7f}, 64, 64, {kHalfStrength}, {0.4f, 0.6f, 0.55f}},
        ShadeCase{"HueBlendsAsAPlainNumber",
                  {0.1f, 0.5f, 0.5f},
                  64,
                  64,
                  {{0.5f, 0.5f, 0.25f, {0.9f, 0.5f, 0.5f}, 0.5f}},
                  {0.5f, 0.5f, 0.5f}},
        ShadeCase{"CentreOutsideTheGridStillTints",
                  {0, 0, 0},
                  0,
                  64,
                  {{-0.1f, 0.5f, 0.2f, {1, 1, 1}, 1.0f}},
                  {0.5f, 0.5f, 0.5f}},
        ShadeCase{"LaterBlobPullsWhatTheEarlierLeft",
                  {0, 0, 0.5f},
                  64,
                  64,
                  {{0.5f, 0.5f, 0.25f, {0, 0, 1}, 0.5f}, {0.5f, 0.5f, 0.25f, {0, 0, 0}, 0.5f}},
                  {0, 0, 0.375f}},
        ShadeCase{"OrderReversed",
                  {0, 0, 0.5f},
                  64,
                  64,
                  {{0.5f, 0.5f, 0.25f, {0, 0, 0}, 0.5f}, {0.5f, 0.5f, 0.25f, {0, 0, 1}, 0.5f}},
                  {0, 0, 0.625f}}),
    testing::NameOfCase());

// --- the whole canvas ---

class RenderTest : public ::testing::Test {
 protected:
  // Starts with alpha 0, so a pixel the renderer failed to write can't pass for an opaque one.
  RenderTest() { canvas.Clear(0x00000000); }

  Pixmap& Pixels() { return canvas; }
  void Render() { RenderGrid(grid, mice, canvas); }

  Pixmap canvas{kGridSize, kGridSize, RGBA32, 4};
  Grid grid;
  MiceList mice;
};

TEST_F(RenderTest, FreshGridWithoutBlobsIsOpaqueBrickRedEverywhere) {
  Render();
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) ASSERT_EQ(Pixels().ReadPixel(x, y), kDefaultCellPixel) << x << ", " << y;
  }
}

struct PixelCase {
  std::string name;
  ColorTriple stored;
  std::uint32_t pixel;
};

// RenderTest is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class PixelTest : public RenderTest, public ::testing::WithParamInterface<PixelCase> {};

// The cell at column 5, row 9 lands on pixel (5, 9) only; stored values stay as they were.
TEST_P(PixelTest, CellRendersClampedAtItsColumnAndRow) {
  grid.At(5, 9) = GetParam().stored;
  // Taken before rendering, to show afterwards that clamping worked on a copy.
  const Grid before = grid;
  Render();
  EXPECT_EQ(Pixels().ReadPixel(5, 9), GetParam().pixel);
  // The mirrored pixel still shows the default cell, which fails if column and row are swapped.
  EXPECT_EQ(Pixels().ReadPixel(9, 5), kDefaultCellPixel);
  const std::vector<ColorTriple>& after = grid.cells;
  ASSERT_EQ(after.size(), before.cells.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const float was = before.cells[i][k];
      // NaN never equals itself, so a stored NaN needs its own test; had the clamped 0 been
      // written back, both halves would fail.
      ASSERT_TRUE(after[i][k] == was || (std::isnan(after[i][k]) && std::isnan(was))) << "cell " << i;
    }
  }
}

// Hue is clamped, not wrapped: 1.4 becomes 1, which is red like 0, whereas wrapping would give
// 0.4, a green. Grey is 0.5 * 255 = 127.5, cut to 0x7F. Three NaNs clamp to 0, and lightness 0 is
// black.
INSTANTIATE_TEST_SUITE_P(Cells, PixelTest,
                         ::testing::Values(PixelCase{"LightnessAboveOneIsWhite", {0, 0.5f, 1.7f}, 0xFFFFFFFF},
                                           PixelCase{"SaturationBelowZeroIsGrey", {0.3f, -0.3f, 0.5f}, 0xFF7F7F7F},
                                           PixelCase{"HueBelowZeroIsRed", {-0.2f, 0.5f, 0.5f}, kDefaultCellPixel},
                                           PixelCase{"HueAboveOneIsRedToo", {1.4f, 0.5f, 0.5f}, kDefaultCellPixel},
                                           PixelCase{"PureBlue", {0.6666667f, 1.5f, 0.5f}, 0xFF0000FF},
                                           PixelCase{"NotANumberIsBlack",
                                                     {std::numeric_limits<float>::quiet_NaN(),
                                                      std::numeric_limits<float>::quiet_NaN(),
                                                      std::numeric_limits<float>::quiet_NaN()},
                                                     0xFF000000}),
                         testing::NameOfCase());

// A blob at (0.5, 0.5) with radius 0.25 and full strength: the centre pixel shows its target,
// pixels beyond the radius the plain cell, and every pixel is opaque.
TEST_F(RenderTest, BlobTintsOnlyTheCellsItCovers) {
  Append(mice, {0.5f, 0.5f, 0.25f, {2.0f / 3.0f, 1.0f, 0.5f}, 1.0f});
  Render();
  EXPECT_EQ(Pixels().ReadPixel(64, 64), 0xFF0000FFu);
  // Halfway out at full strength, the cell is the even mix of (0, 0.5, 0.5) and the target, about
  // (0.33, 0.75, 0.5).
  EXPECT_NE(Pixels().ReadPixel(80, 64), kDefaultCellPixel);
  EXPECT_EQ(Pixels().ReadPixel(96, 64), kDefaultCellPixel);  // on the rim
  // 33 cells down from the centre, one past the radius of 0.25 * 128 = 32, so the reach is checked
  // along y too.
  EXPECT_EQ(Pixels().ReadPixel(64, 97), kDefaultCellPixel);
  EXPECT_EQ(Pixels().ReadPixel(0, 0), kDefaultCellPixel);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) ASSERT_EQ(Pixels().ReadPixel(x, y) >> 24, 0xFFu) << x << ", " << y;
  }
  // The tint reaches the canvas only; the stored cell under the blob's centre keeps its starting
  // colour.
  EXPECT_EQ(grid.At(64, 64), (ColorTriple{0, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace pigmora
