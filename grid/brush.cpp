// The brush: a drag paints one HSL component of every cell, weighted by the cell's distance d
// (in cells) from the cell under the drag origin.
//
//   v = -cursordy x 0.05 (pointer up is positive), h = cursordx x 0.05, each a float and 0
//   while the pointer is within one pixel of the origin on its axis;
//   component += v x max(0.01, near)   near = min(0.5, 1 / max(d^(1/4), 1)): 0.5 up to d = 16
//   component += h x max(0.01, far)    far  = d x 0.005, a float: 0 at the centre, growing out
//
// Each product is rounded to a float before it is added, each sum when it is stored. Nothing
// is clamped or wrapped: a component may leave 0..1 and stays there until painted back.
#include "grid/brush.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace pigmora {
namespace {

constexpr float kStrengthPerPixel = 0.05f;
constexpr float kFarWeightPerCell = 0.005f;
constexpr float kWeightFloor = 0.01f;
constexpr double kNearWeightCap = 0.5;
constexpr std::int64_t kDeadZonePixels = 2;  // an offset below this paints nothing on its axis

enum Component { kHue = 0, kSaturation = 1, kLightness = 2 };

// The first button down in the order left, right, middle chooses the component.
std::optional<Component> PaintedComponent(const CursorState& cursor) {
  if (cursor.buttondown[static_cast<int>(MouseButton::Left)] != 0) return kLightness;
  if (cursor.buttondown[static_cast<int>(MouseButton::Right)] != 0) return kHue;
  if (cursor.buttondown[static_cast<int>(MouseButton::Middle)] != 0) return kSaturation;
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

}  // namespace

void ApplyBrush(Grid& grid, const CursorState& cursor) {
  const std::int32_t centreX = cursor.dragx / 4;  // integer division truncates toward zero
  const std::int32_t centreY = cursor.dragy / 4;
  // Window y grows downward, so moving up (cursordy < 0) makes v positive.
  const float h = Strength(cursor.cursordx, cursor.cursorx, cursor.dragx);
  const float v = -Strength(cursor.cursordy, cursor.cursory, cursor.dragy);
  const std::optional<Component> component = PaintedComponent(cursor);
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

}  // namespace pigmora
