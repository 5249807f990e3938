// The reference brush and renderer: one pow per cell in the brush, every blob tested against
// every cell in the renderer, one WritePixel per cell.
#include "tests/grid/reference_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "colormodels/hsl.h"
#include "colormodels/packing.h"

namespace pigmora::reference {
namespace {

constexpr float kStrengthPerPixel = 0.05f;
constexpr float kFarWeightPerCell = 0.005f;
constexpr float kWeightFloor = 0.01f;
constexpr double kNearWeightCap = 0.5;
constexpr std::int64_t kDeadZonePixels = 2;  // an offset below this paints nothing on its axis

enum Component { kHue = 0, kSaturation = 1, kLightness = 2 };

// The first button down in the order left, right, middle chooses the component.
std::optional<Component> PaintedComponent(const Drag& drag) {
  if (drag.left) return kLightness;
  if (drag.right) return kHue;
  if (drag.middle) return kSaturation;
  return std::nullopt;
}

// Strength of one axis: movement x 0.05, or 0 within one pixel of the origin. The offset is
// taken in 64 bits so that no pointer position can overflow it.
float Strength(std::int32_t movement, std::int32_t pointer, std::int32_t origin) {
  if (std::llabs(std::int64_t{pointer} - origin) < kDeadZonePixels) return 0.0f;
  return static_cast<float>(static_cast<double>(movement) * kStrengthPerPixel);
}

// The squared distance is exact in 64 bits for any centre an int32 drag origin can give.
double Distance(int x, int y, std::int32_t centreX, std::int32_t centreY) {
  const std::int64_t across = x - std::int64_t{centreX};
  const std::int64_t down = y - std::int64_t{centreY};
  return std::sqrt(static_cast<double>(across * across + down * down));
}

double NearWeight(double distance) {
  return std::min(kNearWeightCap, 1.0 / std::max(std::pow(distance, 0.25), 1.0));
}

float AddWeighted(float component, float strength, double weight) {
  const auto product = static_cast<float>(strength * std::max(static_cast<double>(kWeightFloor), weight));
  return static_cast<float>(static_cast<double>(component) + product);
}

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;
constexpr float kCellsPerUnit = kGridSize;  // grid units: 1 = the side of the grid

}  // namespace

void ApplyBrush(Grid& grid, const Drag& drag) {
  const std::int32_t centreX = drag.originx / 4;  // integer division truncates toward zero
  const std::int32_t centreY = drag.originy / 4;
  // Window y grows downward, so moving up (movedy < 0) makes v positive.
  const float h = Strength(drag.movedx, drag.pointerx, drag.originx);
  const float v = -Strength(drag.movedy, drag.pointery, drag.originy);
  const std::optional<Component> component = PaintedComponent(drag);
  if (!component || (h == 0.0f && v == 0.0f)) return;  // nothing can change

  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const double distance = Distance(x, y, centreX, centreY);
      const auto farWeight = static_cast<float>(distance * kFarWeightPerCell);
      float& value = grid.At(x, y)[*component];
      value = AddWeighted(value, v, NearWeight(distance));
      value = AddWeighted(value, h, farWeight);
    }
  }
}

ColorTriple ClampCell(const ColorTriple& cell) {
  ColorTriple clamped{};
  // std::max(0, NaN) keeps its first argument, so a NaN component comes out as 0.
  for (std::size_t k = 0; k < clamped.size(); ++k) clamped[k] = std::min(1.0f, std::max(0.0f, cell[k]));
  return clamped;
}

void TintByBlob(ColorTriple& color, float px, float py, const mouse& blob) {
  const double across = static_cast<double>(px) - blob.x;
  const double down = static_cast<double>(py) - blob.y;
  const double squaredDistance = across * across + down * down;
  const double radius = blob.radius;
  if (squaredDistance > radius * radius) return;
  const double f = std::sqrt(squaredDistance) / radius;
  const double str = blob.str;
  for (std::size_t k = 0; k < color.size(); ++k) {
    const double c = color[k];
    color[k] = static_cast<float>((c * f + blob.targ[k] * (1.0 - f)) * str + c * (1.0 - str));
  }
}

ColorTriple ShadeCell(const ColorTriple& cell, int x, int y, const MiceList& mice) {
  ColorTriple color = ClampCell(cell);
  const float px = static_cast<float>(x) / kCellsPerUnit;  // exact: a power-of-two divisor
  const float py = static_cast<float>(y) / kCellsPerUnit;
  mice.ForEach([&](const mouse& blob) { TintByBlob(color, px, py, blob); });
  return color;
}

std::uint32_t CellPixel(const ColorTriple& hsl) {
  return RGBToPacked(HSLToRGB(hsl)) | kOpaqueAlpha;
}

void RenderGrid(const Grid& grid, const MiceList& mice, Pixmap& canvas) {
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) canvas.WritePixel(x, y, CellPixel(ShadeCell(grid.At(x, y), x, y, mice)));
  }
}

}  // namespace pigmora::reference
