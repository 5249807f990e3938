// Tinting: with d the distance from the blob's centre and f = d / radius (0 at the centre, 1
// at the rim), each component becomes
//   c = (c x f + targ x (1 - f)) x str + c x (1 - str),
// evaluated in double from the float fields and rounded to float as it is stored; f itself
// is shared by the three components unrounded. A point exactly on the rim is touched (the
// test is d^2 > radius^2) but, with f = 1, keeps its colour.
#include "grid/cell_shading.h"

#include <algorithm>
#include <cmath>

#include "colormodels/hsl.h"
#include "colormodels/packing.h"
#include "grid/grid.h"

namespace pigmora {
namespace {

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;
constexpr float kCellsPerUnit = kGridSize;  // grid units: 1 = the side of the grid

}  // namespace

ColorTriple ClampCell(const ColorTriple& cell) {
  ColorTriple clamped{};
  // std::max(0, NaN) keeps its first argument, so a NaN component comes out as 0.
  for (std::size_t k = 0; k < clamped.size(); ++k) clamped[k] = std::min(1.0f, std::max(0.0f, cell[k]));
  return clamped;
}

void TintByBlob(ColorTriple& colour, float px, float py, const mouse& blob) {
  const double across = static_cast<double>(px) - blob.x;
  const double down = static_cast<double>(py) - blob.y;
  const double squaredDistance = across * across + down * down;
  const double radius = blob.radius;
  if (squaredDistance > radius * radius) return;
  const double f = std::sqrt(squaredDistance) / radius;
  const double str = blob.str;
  for (std::size_t k = 0; k < colour.size(); ++k) {
    const double c = colour[k];
    colour[k] = static_cast<float>((c * f + blob.targ[k] * (1.0 - f)) * str + c * (1.0 - str));
  }
}

ColorTriple ShadeCell(const ColorTriple& cell, int x, int y, const MiceList& mice) {
  ColorTriple colour = ClampCell(cell);
  const float px = static_cast<float>(x) / kCellsPerUnit;  // exact: a power-of-two divisor
  const float py = static_cast<float>(y) / kCellsPerUnit;
  mice.ForEach([&](const mouse& blob) { TintByBlob(colour, px, py, blob); });
  return colour;
}

std::uint32_t CellPixel(const ColorTriple& hsl) {
  return RGBToPacked(HSLToRGB(hsl)) | kOpaqueAlpha;
}

}  // namespace pigmora
