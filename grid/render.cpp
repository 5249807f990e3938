// Rendering: one canvas pixel per cell, pixel (x, y) showing cell (x, y). The grid is only
// read; clamping and tinting apply to a copy of each cell.
#include "grid/render.h"

#include "grid/cell_shading.h"

namespace pigmora {

void RenderGrid(const Grid& grid, const MiceList& mice, Platform& platform, ImageHandle canvas) {
  Pixmap& pixels = platform.LockImage(canvas, 0, true, true);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) pixels.WritePixel(x, y, CellPixel(ShadeCell(grid.At(x, y), x, y, mice)));
  }
  platform.UnlockImage(canvas, 0);
}

}  // namespace pigmora
