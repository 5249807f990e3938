// The straightforward brush and renderer, step by step and cell by cell, kept beside the
// tests as the reference the fast versions in grid/ must match bit for bit. This is the code
// the fast paths replaced, unchanged apart from its names; do not optimise it.
#pragma once

#include <cstdint>

#include "blobs/mouse.h"
#include "colormodels/types.h"
#include "grid/brush.h"
#include "grid/grid.h"
#include "platform/pixmap.h"

namespace pigmora::reference {

// Paints the grid from this frame's drag, one pow per cell.
void ApplyBrush(Grid& grid, const Drag& drag);

// Each component limited to 0..1 (NaN becomes 0). The stored cell is left as it is.
ColorTriple ClampCell(const ColorTriple& cell);

// Pulls `colour` toward the blob's target when the point (px, py), in grid units, lies within
// the blob's radius: by the fraction str at the centre, falling linearly to nothing at the rim.
void TintByBlob(ColorTriple& color, float px, float py, const mouse& blob);

// The clamped cell (x, y), tinted by every blob in `mice` from first to last. The cell's
// position is its top-left corner, (x / 128, y / 128).
ColorTriple ShadeCell(const ColorTriple& cell, int x, int y, const MiceList& mice);

// The HSL colour as an opaque packed pixel: HSLToRGB, RGBToPacked, alpha 0xFF.
std::uint32_t CellPixel(const ColorTriple& hsl);

// Every cell shaded against every blob and written with WritePixel.
void RenderGrid(const Grid& grid, const MiceList& mice, Pixmap& canvas);

}  // namespace pigmora::reference
