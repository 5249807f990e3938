#pragma once

#include "blobs/mouse.h"
#include "grid/grid.h"
#include "platform/platform.h"

namespace pigmora {

// Writes every cell, clamped and tinted by the blobs in `mice`, into frame 0 of `canvas`.
// The grid is never changed.
void RenderGrid(const Grid& grid, const MiceList& mice, Platform& platform, ImageHandle canvas);

}  // namespace pigmora
