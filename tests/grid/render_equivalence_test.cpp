// The fast renderer against the reference: the same canvas bytes and the same shaded colour
// in every cell, for random grids and blob populations: blobs overlapping, outside the grid,
// with rims passing exactly through cells, with NaN, infinite, zero, negative or huge fields,
// and hundreds at once.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "grid/render.h"
#include "grid/shading.h"
#include "tests/grid/random_states.h"
#include "tests/grid/reference_grid.h"
#include "tests/support/instruction_sets.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

struct BlobMix {
  std::string name;
  int blobs;
  double awkward;  // chance of each field being awkward (NaN, infinite, zero, negative, huge)
  double aligned;  // chance of a centre on a cell position and a radius a whole number of cells
};

float Coordinate(StateSampler& sample, const BlobMix& mix) {
  if (sample.Chance(mix.awkward)) return sample.Special();
  if (sample.Chance(mix.aligned)) return static_cast<float>(sample.Integer(-70, 200)) / kGridSize;
  return sample.Uniform(-0.6f, 1.6f);
}

float Radius(StateSampler& sample, const BlobMix& mix) {
  if (sample.Chance(mix.awkward)) {
    const float odd[] = {sample.Special(), 0.0f, -sample.Uniform(0.025f, 0.5f), 1e-7f, 1000.0f, 3e5f, 1e30f};
    return odd[sample.Integer(0, static_cast<std::int32_t>(std::size(odd)) - 1)];
  }
  if (sample.Chance(mix.aligned)) return static_cast<float>(sample.Integer(0, 70)) / kGridSize;
  return sample.Uniform(0.025f, 0.5f);
}

void AddRandomBlob(StateSampler& sample, MiceList& mice, const BlobMix& mix) {
  const float x = Coordinate(sample, mix);
  const float y = Coordinate(sample, mix);
  const float radius = Radius(sample, mix);
  ColorTriple targ{};
  for (float& component : targ) component = sample.Chance(mix.awkward) ? sample.Special() : sample.Uniform(0, 1);
  float str = sample.Uniform(0.01f, 0.99f);
  if (sample.Chance(mix.awkward)) str = sample.Chance(0.5) ? sample.Special() : sample.Uniform(-2.0f, 3.0f);
  AppendBlob(mice, x, y, radius, targ, str);
}

bool SameValue(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

// Every render kernel this CPU runs, by instruction set.
std::vector<testing::KernelsOfSet<grid_kernels::Kernels>> EveryKernelSet() {
  return testing::EveryInstructionSet(grid_kernels::KernelsFor);
}

// Every cell's shaded colour from the renderer's planes, through each tint kernel, equals the
// reference's step-by-step ShadeCell: the same bits, except that any NaN matches any NaN (a
// NaN's payload may follow either operand, and no payload reaches the canvas: the conversion
// turns NaN into 0).
::testing::AssertionResult SameShading(const Grid& grid, const MiceList& mice) {
  std::vector<ColorTriple> expected(kGridCells);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      expected[static_cast<std::size_t>(x) * kGridSize + static_cast<std::size_t>(y)] =
          reference::ShadeCell(grid.At(x, y), x, y, mice);
    }
  }
  const auto planes = std::make_unique<ShadingPlanes>();
  for (const auto& set : EveryKernelSet()) {
    const std::string name = set.name;
    const grid_kernels::Kernels& kernels = *set.kernels;
    ClampGrid(grid, *planes, kernels);
    mice.ForEach([&](const mouse& blob) { TintByBlob(*planes, blob, kernels); });
    for (std::size_t cell = 0; cell < expected.size(); ++cell) {
      for (std::size_t k = 0; k < 3; ++k) {
        const float actual = planes->component[k][cell];
        if (!SameValue(expected[cell][k], actual)) {
          return ::testing::AssertionFailure()
                 << name << " kernel, cell (" << cell / kGridSize << ", " << cell % kGridSize << ") component " << k
                 << ": expected " << expected[cell][k] << ", got " << actual;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(RenderKernelTest, TheBaselineKernelsAreAlwaysThere) {
  EXPECT_NE(grid_kernels::KernelsFor(simd::InstructionSet::kBaseline), nullptr);
}

// Joining the planes into triples puts each plane's value back into its component, in grid
// order, through every instruction set.
TEST(RenderKernelTest, JoinTriplesRebuildsTheCells) {
  const auto planes = std::make_unique<ShadingPlanes>();
  for (int i = 0; i < kGridCells; ++i) {
    for (int k = 0; k < 3; ++k) planes->component[k][i] = static_cast<float>(i * 3 + k);
  }
  for (const auto& [name, kernels] : EveryKernelSet()) {
    std::vector<ColorTriple> cells(kGridCells);
    JoinTriples(*planes, std::span<ColorTriple, kGridCells>(cells), *kernels);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const auto first = static_cast<float>(i * 3);
      ASSERT_EQ(cells[i], (ColorTriple{first, first + 1, first + 2})) << name << " kernel, cell " << i;
    }
  }
}

// Both renderers into canvases that start with different bytes: every byte must be written
// and equal.
::testing::AssertionResult SameCanvas(const Grid& grid, const MiceList& mice) {
  Pixmap want(kGridSize, kGridSize, RGBA32, 4);
  Pixmap got(kGridSize, kGridSize, RGBA32, 4);
  want.Clear(0x00000000u);
  got.Clear(0x12345678u);
  reference::RenderGrid(grid, mice, want);
  RenderGrid(grid, mice, got);
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      if (want.ReadPixel(x, y) != got.ReadPixel(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): expected 0x" << std::hex
                                             << want.ReadPixel(x, y) << ", got 0x" << got.ReadPixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class RenderEquivalenceTest : public ::testing::TestWithParam<BlobMix> {};

TEST_P(RenderEquivalenceTest, ShadingAndCanvasMatchTheReference) {
  const BlobMix& mix = GetParam();
  for (std::uint32_t trial = 0; trial < 4; ++trial) {
    StateSampler sample(trial * 1000u + static_cast<std::uint32_t>(mix.blobs));
    const Grid grid = sample.PaintedGrid();
    MiceList mice;
    for (int i = 0; i < mix.blobs; ++i) AddRandomBlob(sample, mice, mix);
    ASSERT_TRUE(SameShading(grid, mice)) << "trial " << trial;
    ASSERT_TRUE(SameCanvas(grid, mice)) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Populations, RenderEquivalenceTest,
                         ::testing::Values(BlobMix{"NoBlobs", 0, 0, 0}, BlobMix{"OneBlob", 1, 0, 0},
                                           BlobMix{"EightBlobs", 8, 0, 0}, BlobMix{"RimsThroughCells", 40, 0, 1.0},
                                           BlobMix{"ManyOverlapping", 300, 0, 0.2},
                                           BlobMix{"SomeAwkwardFields", 30, 0.15, 0.3},
                                           BlobMix{"MostlyAwkwardFields", 12, 0.7, 0.2}),
                         testing::NameOfCase());

// Blobs whose fields make every cell NaN, or none, or whose reach is decided by rounding.
struct BlobCase {
  std::string name;
  float x;
  float y;
  float radius;
  float str;
};

class RenderBlobTest : public ::testing::TestWithParam<BlobCase> {};

TEST_P(RenderBlobTest, ShadingAndCanvasMatchTheReference) {
  const BlobCase& blob = GetParam();
  StateSampler sample(99u);
  const Grid grid = sample.PaintedGrid();
  MiceList mice;
  AppendBlob(mice, 0.3f, 0.6f, 0.2f, {0.9f, 0.2f, 0.7f}, 0.6f);
  AppendBlob(mice, blob.x, blob.y, blob.radius, {0.1f, 0.8f, 0.3f}, blob.str);
  AppendBlob(mice, 0.7f, 0.4f, 0.3f, {0.4f, 0.9f, 0.1f}, 0.3f);
  EXPECT_TRUE(SameShading(grid, mice));
  EXPECT_TRUE(SameCanvas(grid, mice));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Blobs, RenderBlobTest,
                         ::testing::Values(BlobCase{"NaNRadiusTouchesEveryCell", 0.5f, 0.5f, kNaN, 0.5f},
                                           BlobCase{"NaNCentre", kNaN, 0.5f, 0.2f, 0.5f},
                                           BlobCase{"InfiniteRadius", 0.5f, 0.5f, kInf, 0.5f},
                                           BlobCase{"InfiniteCentreAndRadius", kInf, 0.5f, kInf, 0.5f},
                                           BlobCase{"InfiniteCentre", -kInf, 0.5f, 0.2f, 0.5f},
                                           BlobCase{"NaNStrength", 0.5f, 0.5f, 0.2f, kNaN},
                                           BlobCase{"ZeroRadiusOnACell", 0.5f, 0.25f, 0.0f, 0.5f},
                                           BlobCase{"NegativeRadius", 0.5f, 0.5f, -0.25f, 0.5f},
                                           BlobCase{"RadiusWiderThanTheCheapReach", 0.5f, 0.5f, 2000.0f, 0.5f},
                                           BlobCase{"FarOutsideTheGrid", 5000.0f, -3000.0f, 0.4f, 0.5f},
                                           BlobCase{"FarOutsideWithAFarReach", 5000.0f, 0.5f, 5000.0f, 0.5f},
                                           BlobCase{"TinyOffsetCentre", 1e-30f, -1e-30f, 0.125f, 0.5f},
                                           BlobCase{"RimThroughCellCentres", 0.5f, 0.5f, 0.25f, 0.99f},
                                           BlobCase{"JustOutsideTheTopLeft", -0.1f, -0.1f, 0.1f, 0.5f}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
