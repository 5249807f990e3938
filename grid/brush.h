#pragma once

#include <cstdint>

#include "grid/grid.h"

namespace pigmora {

// One frame's drag, as the brush reads it. Positions are client pixels; nothing bounds them,
// since a held button keeps reporting the pointer outside the window.
struct Drag {
  std::int32_t originx = 0;  // where the pointer was when no button was last down
  std::int32_t originy = 0;
  std::int32_t pointerx = 0;  // where the pointer is now
  std::int32_t pointery = 0;
  std::int32_t movedx = 0;  // movement since the previous frame
  std::int32_t movedy = 0;
  bool left = false;  // buttons held now
  bool right = false;
  bool middle = false;
};

// Paints the grid from this frame's drag: left button lightness, right hue, middle saturation.
void ApplyBrush(Grid& grid, const Drag& drag);

}  // namespace pigmora
