// The brush: a drag paints one HSL component of every cell, weighted by the cell's distance d
// (in cells) from the cell under the drag origin.
//
//   v = -movedy x 0.05 (pointer up is positive), h = movedx x 0.05, each a float and 0
//   while the pointer is within one pixel of the origin on its axis;
//   component += v x max(0.01, near)   near = min(0.5, 1 / max(d^(1/4), 1)): 0.5 up to d = 16
//   component += h x max(0.01, far)    far  = d x 0.005, a float: 0 at the centre, growing out
//
// Each product is rounded to a float before it is added, each sum when it is stored. Nothing
// is clamped or wrapped: a component may leave 0..1 and stays there until painted back.
//
// The weights come from a table by offset (grid/brush_weights.h), so a stroke costs two
// multiplications and two additions per cell rather than a power.
#include "grid/brush.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "grid/brush_weights.h"

namespace pigmora {
namespace {

constexpr float kStrengthPerPixel = 0.05f;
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

// Both steps of one cell: each product rounded to a float, each sum rounded where stored.
struct Stroke {
  float v;
  float h;

  void Paint(float& value, double near, double far) const {
    value = static_cast<float>(static_cast<double>(value) + static_cast<float>(v * near));
    value = static_cast<float>(static_cast<double>(value) + static_cast<float>(h * far));
  }
};

// One column x of the grid, its offset dx from the centre within the table.
void PaintTabulatedColumn(ColorTriple* column, Component component, const Stroke& stroke, std::int64_t dx,
                          std::int64_t centreY) {
  const BrushWeightTable& table = BrushWeightTable::Get();
  const double* near = table.NearRow(dx);
  const float* far = table.FarRow(dx);
  for (std::int64_t y = 0; y < kGridSize; ++y) {
    const std::int64_t dy = std::llabs(y - centreY);
    float& value = column[y][component];
    if (dy <= BrushWeightTable::kLargestOffset) {
      stroke.Paint(value, near[dy], far[dy]);
    } else {
      const BrushWeights weights = ComputeBrushWeights(dx, dy);
      stroke.Paint(value, weights.near, weights.far);
    }
  }
}

// One column beyond the table: every weight computed directly.
void PaintDistantColumn(ColorTriple* column, Component component, const Stroke& stroke, std::int64_t dx,
                        std::int64_t centreY) {
  for (std::int64_t y = 0; y < kGridSize; ++y) {
    const BrushWeights weights = ComputeBrushWeights(dx, y - centreY);
    stroke.Paint(column[y][component], weights.near, weights.far);
  }
}

}  // namespace

void ApplyBrush(Grid& grid, const Drag& drag) {
  const std::int64_t centreX = drag.originx / 4;  // integer division truncates toward zero
  const std::int64_t centreY = drag.originy / 4;
  // Window y grows downward, so moving up (movedy < 0) makes v positive.
  const Stroke stroke{-Strength(drag.movedy, drag.pointery, drag.originy),
                      Strength(drag.movedx, drag.pointerx, drag.originx)};
  const std::optional<Component> component = PaintedComponent(drag);
  if (!component || (stroke.h == 0.0f && stroke.v == 0.0f)) return;  // nothing can change

  for (std::int64_t x = 0; x < kGridSize; ++x) {
    ColorTriple* column = &grid.At(static_cast<int>(x), 0);
    const std::int64_t dx = std::llabs(x - centreX);
    if (dx <= BrushWeightTable::kLargestOffset) {
      PaintTabulatedColumn(column, *component, stroke, dx, centreY);
    } else {
      PaintDistantColumn(column, *component, stroke, dx, centreY);
    }
  }
}

}  // namespace pigmora
