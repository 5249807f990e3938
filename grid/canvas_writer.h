// Writing the grid's packed pixels into the canvas's pixel buffer.
#pragma once

#include <cstdint>
#include <span>

#include "platform/pixmap.h"

namespace pigmora {

// Writes pixel (x, y) = packed[x * 128 + y], the grid's own column-by-column order, exactly as
// WritePixel(x, y, ...) would: an RGBA32 buffer (the canvas) is filled row by row directly,
// any other layout goes through WritePixel. A buffer smaller than the grid gets only the
// pixels it has. `packed` holds at least 128 x 128 values.
void WriteGridPixels(Pixmap& pixmap, std::span<const std::uint32_t> packed);

}  // namespace pigmora
