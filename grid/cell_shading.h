// The colour of one grid cell on screen, step by step: a clamped copy of the stored HSL cell,
// tinted by every blob in list order, then converted to an opaque packed pixel. RenderGrid is
// these steps over the whole grid; they are exposed as the reference any faster renderer
// must reproduce bit for bit.
#pragma once

#include <cstdint>

#include "blobs/mouse.h"
#include "colormodels/types.h"

namespace pigmora {

// Each component limited to 0..1 (NaN becomes 0). The stored cell is left as it is.
ColorTriple ClampCell(const ColorTriple& cell);

// Pulls `colour` toward the blob's target when the point (px, py), in grid units, lies within
// the blob's radius: by the fraction str at the centre, falling linearly to nothing at the rim.
// Each component, hue included, blends as a plain number.
void TintByBlob(ColorTriple& colour, float px, float py, const mouse& blob);

// The clamped cell (x, y), tinted by every blob in `mice` from first to last. The cell's
// position is its top-left corner, (x / 128, y / 128).
ColorTriple ShadeCell(const ColorTriple& cell, int x, int y, const MiceList& mice);

// The HSL colour as an opaque packed pixel: HSLToRGB, RGBToPacked, alpha 0xFF.
std::uint32_t CellPixel(const ColorTriple& hsl);

}  // namespace pigmora
