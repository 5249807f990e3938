// Views of pixels owned elsewhere: the shapes a view refuses, and that a view reads and writes
// the very bytes a Pixmap does, in every format, without touching the bytes beside its rows.
#include "platform/pixel_view.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/pixmap.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// A shape both view types must reject; withMemory chooses between a real buffer and a null
// pointer.
struct RefusedShape {
  const char* name;
  bool withMemory;
  int width, height, pitch, format;
};

// The two short pitches miss by one byte: four RGBA32 pixels need 16 and get 15, five RGB24 pixels
// need 15 and get 14. The last shape is valid in itself and fails only because its pointer is
// null.
const RefusedShape kRefusedShapes[] = {
    {"NegativeWidth", true, -1, 2, 16, RGBA32},
    {"NegativeHeight", true, 2, -1, 16, RGBA32},
    {"NegativePitch", true, 2, 2, -16, RGBA32},
    {"PitchShorterThanARow", true, 4, 2, 15, RGBA32},
    {"PitchShorterThanAThreeByteRow", true, 5, 2, 14, RGB24},
    {"NoMemoryForPixels", false, 1, 1, 4, RGBA32},
};

class PixelViewShapeTest : public ::testing::TestWithParam<RefusedShape> {};

TEST_P(PixelViewShapeTest, IsRefused) {
  // Large enough for every shape listed. A view is not told the size of its memory, so the refusal
  // has to come from the shape or the null pointer.
  std::vector<std::uint8_t> memory(64);
  const RefusedShape& s = GetParam();
  std::uint8_t* data = s.withMemory ? memory.data() : nullptr;
  EXPECT_THROW(PixelView(data, s.width, s.height, s.pitch, s.format), std::invalid_argument);
  EXPECT_THROW(ConstPixelView(data, s.width, s.height, s.pitch, s.format), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PixelViewShapeTest, ::testing::ValuesIn(kRefusedShapes), testing::NameOfCase());

// A null pointer is acceptable as long as the shape holds no pixel bytes, through zero width, zero
// height or a format of zero bytes per pixel.
TEST(PixelViewTest, ShowsNothingWithoutMemoryWhenThereAreNoPixelBytes) {
  EXPECT_NO_THROW(PixelView(nullptr, 0, 5, 0, RGBA32));
  EXPECT_NO_THROW(PixelView(nullptr, 5, 0, 20, RGBA32));
  EXPECT_NO_THROW(PixelView(nullptr, 5, 5, 0, 9));  // an unknown format stores nothing
  EXPECT_NO_THROW(PixelView(nullptr, 0, 0, 0, Grey8));
}

struct FormatCase {
  const char* name;
  int format;
};

const FormatCase kFormats[] = {{"Grey8", Grey8},   {"Alpha8", Alpha8}, {"BGR24", BGR24}, {"RGB24", RGB24},
                               {"BGRA32", BGRA32}, {"RGBA32", RGBA32}, {"Unknown7", 7}};

class PixelViewFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Caller memory with rows 7 bytes longer than the pixels, filled with a sentinel, against a
// Pixmap of the same pixels: the same writes store the same bytes and read back the same.
TEST_P(PixelViewFormatTest, ReadsAndWritesAsAPixmapAndLeavesTheRestAlone) {
  constexpr int kWidth = 5, kHeight = 3;
  constexpr std::uint8_t kSentinel = 0xCD;
  const int format = GetParam().format;
  const int rowBytes = kWidth * BytesPerPixel(format);
  // For RGBA32 this is 20 + 7 = 27, so rows do not start on multiples of four. For the unknown
  // format it is 7, all of it sentinel, so any stored byte would show.
  const int pitch = rowBytes + 7;
  std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch * kHeight), kSentinel);
  const PixelView view(memory.data(), kWidth, kHeight, pitch, format);
  // Alignment 1 packs the rows, so the two pitches differ and the bytes have to be compared row by
  // row.
  Pixmap pixmap(kWidth, kHeight, format, 1);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The factor 1 + x + 7y differs for each pixel because x stays below 7. The product is
      // unsigned, so it wraps instead of overflowing.
      const auto argb = static_cast<std::uint32_t>(0x11223344u * static_cast<std::uint32_t>(1 + x + 7 * y));
      view.WritePixel(x, y, argb);
      pixmap.WritePixel(x, y, argb);
    }
  }
  // The read-only view is made from the writable one and sees the same memory.
  const ConstPixelView readOnly = view;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(readOnly.ReadPixel(x, y), pixmap.ReadPixel(x, y)) << x << "," << y;
      EXPECT_EQ(pixmap.View().ReadPixel(x, y), pixmap.ReadPixel(x, y)) << x << "," << y;
    }
    const std::uint8_t* row = memory.data() + static_cast<std::ptrdiff_t>(y) * pitch;
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + rowBytes),
              std::vector<std::uint8_t>(pixmap.View().Row(y), pixmap.View().Row(y) + rowBytes));
    EXPECT_EQ(std::vector<std::uint8_t>(row + rowBytes, row + pitch), std::vector<std::uint8_t>(7, kSentinel));
  }
}

TEST_P(PixelViewFormatTest, APixmapsViewShowsItsOwnBytes) {
  Pixmap pixmap(3, 2, GetParam().format, 4);
  const PixelView view = pixmap.View();
  EXPECT_EQ(view.Data(), pixmap.Data());
  EXPECT_EQ(view.Width(), pixmap.Width());
  EXPECT_EQ(view.Height(), pixmap.Height());
  EXPECT_EQ(view.Pitch(), pixmap.Pitch());
  EXPECT_EQ(view.Format(), pixmap.Format());
  // Writes the last pixel, the one furthest from the start of the buffer.
  view.WritePixel(2, 1, 0x80FF4020u);
  EXPECT_EQ(pixmap.ReadPixel(2, 1), std::as_const(pixmap).View().ReadPixel(2, 1));
  Pixmap expected(3, 2, GetParam().format, 4);
  expected.WritePixel(2, 1, 0x80FF4020u);
  // Compares the padding as well, which is zero in both because new buffers start zeroed.
  EXPECT_EQ(std::vector<std::uint8_t>(pixmap.Data(), pixmap.Data() + pixmap.Capacity()),
            std::vector<std::uint8_t>(expected.Data(), expected.Data() + expected.Capacity()));
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelViewFormatTest, ::testing::ValuesIn(kFormats), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
