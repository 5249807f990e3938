#include "grid/canvas_writer.h"

#include <algorithm>
#include <cstddef>

#include "grid/grid.h"

namespace pigmora {
namespace {

// RGBA32 keeps red, green, blue and alpha in that byte order, whatever the machine's order.
void WriteRGBA32Row(std::uint8_t* row, const std::uint32_t* column0, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t argb = column0[x * kGridSize];
    std::uint8_t* pixel = row + 4 * x;
    pixel[0] = static_cast<std::uint8_t>(argb >> 16);
    pixel[1] = static_cast<std::uint8_t>(argb >> 8);
    pixel[2] = static_cast<std::uint8_t>(argb);
    pixel[3] = static_cast<std::uint8_t>(argb >> 24);
  }
}

}  // namespace

void WriteGridPixels(Pixmap& pixmap, std::span<const std::uint32_t> packed) {
  const int width = std::min(pixmap.Width(), kGridSize);
  const int height = std::min(pixmap.Height(), kGridSize);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* rowInGrid = packed.data() + y;  // cell (0, y); cell (x, y) is x * 128 further
    if (pixmap.Format() == RGBA32) {
      WriteRGBA32Row(pixmap.Data() + static_cast<std::ptrdiff_t>(y) * pixmap.Pitch(), rowInGrid, width);
    } else {
      for (int x = 0; x < width; ++x) pixmap.WritePixel(x, y, rowInGrid[x * kGridSize]);
    }
  }
}

}  // namespace pigmora
