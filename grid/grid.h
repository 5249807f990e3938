// The colour grid: 128 x 128 HSL cells (hue, saturation, lightness), stored x-major, so cell
// (x, y) is element x * 128 + y. Nothing bounds the components in storage: painting may push
// them past either end, and only the rendered copy is clamped.
#pragma once

#include <vector>

#include "colormodels/types.h"

namespace pigmora {

inline constexpr int kGridSize = 128;
inline constexpr int kGridCells = kGridSize * kGridSize;

struct Grid {
  std::vector<ColorTriple> cells = std::vector<ColorTriple>(kGridCells, ColorTriple{0.0f, 0.5f, 0.5f});

  ColorTriple& At(int x, int y) { return cells[static_cast<std::size_t>(x * kGridSize + y)]; }
  const ColorTriple& At(int x, int y) const { return cells[static_cast<std::size_t>(x * kGridSize + y)]; }
};

}  // namespace pigmora
