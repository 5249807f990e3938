// WriteGridPixels against WritePixel over every pixel layout, an unknown one and buffers
// smaller and larger than the grid, padded rows included.
#include "grid/canvas_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

struct BufferCase {
  std::string name;
  int width;
  int height;
  int format;
  int alignment;
};

class CanvasWriterTest : public ::testing::TestWithParam<BufferCase> {};

// Every value distinct and every byte varied, alpha included, so a swapped channel, a
// transposed pixel or a write into the padding shows.
std::vector<std::uint32_t> DistinctPixels() {
  std::vector<std::uint32_t> packed(kGridCells);
  std::uint32_t state = 0x9E3779B9u;
  for (std::uint32_t& pixel : packed) {
    state = state * 747796405u + 2891336453u;
    pixel = state;
  }
  return packed;
}

TEST_P(CanvasWriterTest, WritesWhatWritePixelWouldWriteByteForByte) {
  const BufferCase& buffer = GetParam();
  const std::vector<std::uint32_t> packed = DistinctPixels();
  // Both start with the same non-zero bytes, so that untouched bytes (padding, pixels beyond
  // the grid) are seen to stay.
  Pixmap expected(buffer.width, buffer.height, buffer.format, buffer.alignment);
  for (std::size_t i = 0; i < expected.Capacity(); ++i) expected.Data()[i] = static_cast<std::uint8_t>(i * 7 + 3);
  Pixmap actual = expected;
  const int width = std::min(buffer.width, kGridSize);
  const int height = std::min(buffer.height, kGridSize);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      expected.WritePixel(x, y, packed[static_cast<std::size_t>(x) * kGridSize + static_cast<std::size_t>(y)]);
  }
  WriteGridPixels(actual, packed);
  ASSERT_EQ(actual.Capacity(), expected.Capacity());
  for (std::size_t i = 0; i < expected.Capacity(); ++i) {
    ASSERT_EQ(actual.Data()[i], expected.Data()[i]) << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Buffers, CanvasWriterTest,
                         ::testing::Values(BufferCase{"CanvasRGBA32", kGridSize, kGridSize, RGBA32, 4},
                                           BufferCase{"BGRA32", kGridSize, kGridSize, BGRA32, 4},
                                           BufferCase{"RGB24Padded", kGridSize, kGridSize, RGB24, 16},
                                           BufferCase{"BGR24", kGridSize, kGridSize, BGR24, 1},
                                           BufferCase{"Grey8", kGridSize, kGridSize, Grey8, 4},
                                           BufferCase{"Alpha8", kGridSize, kGridSize, Alpha8, 4},
                                           BufferCase{"UnknownFormat", kGridSize, kGridSize, 99, 4},
                                           BufferCase{"RGBA32PaddedRows", kGridSize, kGridSize, RGBA32, 256},
                                           BufferCase{"RGBA32Smaller", 100, 37, RGBA32, 4},
                                           BufferCase{"RGBA32Larger", 130, 200, RGBA32, 8},
                                           BufferCase{"BGRA32Smaller", 5, 128, BGRA32, 4},
                                           BufferCase{"Empty", 0, 0, RGBA32, 4}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
