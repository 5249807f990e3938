#include "grid/canvas_writer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "grid/grid.h"

namespace pigmora {
namespace {

// Rows written together: the 16 values of one column that they take are one cache line of
// `packed`, and the 16 rows being filled stay in cache while the columns are swept.
constexpr int kRowBlock = 16;

// RGBA32 keeps red, green, blue and alpha in that byte order, whatever the machine's order.
// On a little-endian machine that is one 32-bit store of the value with red and blue swapped.
void StoreRGBA32(std::uint8_t* pixel, std::uint32_t argb) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint32_t rgba = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
    std::memcpy(pixel, &rgba, sizeof rgba);
  } else {
    pixel[0] = static_cast<std::uint8_t>(argb >> 16);
    pixel[1] = static_cast<std::uint8_t>(argb >> 8);
    pixel[2] = static_cast<std::uint8_t>(argb);
    pixel[3] = static_cast<std::uint8_t>(argb >> 24);
  }
}

// The grid holds cells column by column and the buffer row by row: the transposition goes a
// block of rows at a time.
void WriteRGBA32(Pixmap& pixmap, const std::uint32_t* packed, int width, int height) {
  const std::ptrdiff_t pitch = pixmap.Pitch();
  for (int firstRow = 0; firstRow < height; firstRow += kRowBlock) {
    const int rows = std::min(kRowBlock, height - firstRow);
    std::uint8_t* blockStart = pixmap.Data() + static_cast<std::ptrdiff_t>(firstRow) * pitch;
    for (std::ptrdiff_t x = 0; x < width; ++x) {
      const std::uint32_t* column = packed + x * kGridSize + firstRow;
      for (std::ptrdiff_t row = 0; row < rows; ++row) StoreRGBA32(blockStart + row * pitch + 4 * x, column[row]);
    }
  }
}

}  // namespace

void WriteGridPixels(Pixmap& pixmap, std::span<const std::uint32_t> packed) {
  const int width = std::min(pixmap.Width(), kGridSize);
  const int height = std::min(pixmap.Height(), kGridSize);
  if (pixmap.Format() == RGBA32) {
    WriteRGBA32(pixmap, packed.data(), width, height);
    return;
  }
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      pixmap.WritePixel(x, y, packed[static_cast<std::size_t>(x) * kGridSize + static_cast<std::size_t>(y)]);
  }
}

}  // namespace pigmora
