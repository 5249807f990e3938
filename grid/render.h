#pragma once

#include "blobs/mouse.h"
#include "grid/grid.h"
#include "platform/pixmap.h"

namespace pigmora {

// Writes every cell, clamped and tinted by the blobs in `mice`, into `canvas`, pixel (x, y)
// showing cell (x, y); a smaller canvas gets only the pixels it has. The grid is never changed.
void RenderGrid(const Grid& grid, const MiceList& mice, Pixmap& canvas);

}  // namespace pigmora
