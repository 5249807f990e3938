#pragma once

#include "app/cursor_tracker.h"
#include "grid/grid.h"

namespace pigmora {

// Paints the grid from this frame's drag: left button lightness, right hue, middle saturation.
void ApplyBrush(Grid& grid, const CursorState& cursor);

}  // namespace pigmora
