// Random grids, cursor snapshots and blobs for comparing the fast brush and renderer with the
// reference, including the values painting and wandering can produce and the ones they
// should never meet: components far out of range, infinities, NaN, signed zeros, subnormals.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "app/cursor_tracker.h"
#include "blobs/mouse.h"
#include "grid/grid.h"
#include "tests/support/same_bits.h"

namespace pigmora {

class StateSampler {
 public:
  explicit StateSampler(std::uint32_t seed) : engine_(seed) {}

  bool Chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
  std::int32_t Integer(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(engine_);
  }

  // A float that is awkward for the arithmetic.
  float Special() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::signaling_NaN(),
                              kInf,
                              -kInf,
                              0.0f,
                              -0.0f,
                              1.0f,
                              std::numeric_limits<float>::denorm_min(),
                              -std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::lowest(),
                              1e-30f,
                              0.99999994f,
                              1.0000001f};
    return specials[Integer(0, static_cast<std::int32_t>(std::size(specials)) - 1)];
  }

  // A grid component: mostly 0..1, often painted out of range, sometimes special.
  float Component() {
    if (Chance(0.05)) return Special();
    if (Chance(0.3)) return Uniform(-3.0f, 4.0f);
    return Uniform(0.0f, 1.0f);
  }

  Grid PaintedGrid() {
    Grid grid;
    for (ColorTriple& cell : grid.cells) {
      for (float& component : cell) component = Component();
    }
    return grid;
  }

  // A pixel coordinate: mostly inside the window, sometimes outside it, now and then extreme.
  std::int32_t PixelCoordinate() {
    if (Chance(0.05)) {
      const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(),
                                       -1,
                                       -4,
                                       -5,
                                       512,
                                       515,
                                       516};
      return extremes[Integer(0, static_cast<std::int32_t>(std::size(extremes)) - 1)];
    }
    if (Chance(0.25)) return Integer(-2000, 2500);
    return Integer(0, 511);
  }

 private:
  std::mt19937 engine_;
};

// Appends a blob with the given fields to `mice` and returns it.
inline mouse& AppendBlob(MiceList& mice, float x, float y, float radius, const ColorTriple& targ, float str) {
  auto blob = std::make_unique<mouse>();
  blob->x = x;
  blob->y = y;
  blob->radius = radius;
  blob->targ = targ;
  blob->str = str;
  mouse& placed = *blob;
  placed.link = mice.Append(std::move(blob));
  return placed;
}

// The two grids hold the same bits in every component (NaN payloads and zero signs included);
// if not, the first cell and component that differ.
inline ::testing::AssertionResult SameCells(const Grid& expected, const Grid& actual) {
  const std::optional<std::size_t> differs = testing::FirstDifferentBits(expected.cells, actual.cells);
  if (!differs.has_value()) return ::testing::AssertionSuccess();
  const std::size_t i = *differs;
  if (i >= expected.cells.size() || i >= actual.cells.size()) return ::testing::AssertionFailure() << "sizes differ";
  std::size_t k = 0;
  while (testing::SameBits(expected.cells[i][k], actual.cells[i][k])) ++k;
  return ::testing::AssertionFailure() << "cell (" << i / kGridSize << ", " << i % kGridSize << ") component " << k
                                       << ": expected bits 0x" << std::hex
                                       << std::bit_cast<std::uint32_t>(expected.cells[i][k]) << ", got 0x"
                                       << std::bit_cast<std::uint32_t>(actual.cells[i][k]);
}

}  // namespace pigmora
