// The corrector's buffer operations split by rows over the cores against the one-thread forms:
// byte for byte in every format and size, on Pixmaps and on views of memory the caller owns, and
// a derived corrector still served through its own operations, column by column, on the calling
// thread.
#include "parallel/corrector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "corrector/colorcorrector.h"
#include "parallel/tag.h"
#include "platform/pixel_view.h"
#include "platform/pixmap.h"
#include "tests/support/corrector_fixtures.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::BentCorrector;
using pigmora::testing::PrintTo;

struct FormatCase {
  const char* name;
  int format;
};

const FormatCase kFormats[] = {{"Grey8", Grey8},   {"Alpha8", Alpha8}, {"BGR24", BGR24}, {"RGB24", RGB24},
                               {"BGRA32", BGRA32}, {"RGBA32", RGBA32}, {"Unknown7", 7}};

struct Shape {
  int width, height, alignment;
};

// Empty ones, a single pixel, one column, one row, and sizes of several runs with padded rows.
constexpr Shape kShapes[] = {{0, 0, 4},     {5, 0, 4},     {0, 5, 4},      {1, 1, 1},
                             {1, 40000, 8}, {40000, 1, 4}, {301, 517, 16}, {1024, 1024, 4}};

std::vector<std::uint8_t> Bytes(const Pixmap& pixmap) {
  return {pixmap.Data(), pixmap.Data() + pixmap.Capacity()};
}

// Random bytes in a buffer of `shape`, row padding included.
Pixmap RandomPixmap(const Shape& shape, int format, std::uint32_t seed) {
  return testing::RandomPixmap(shape.width, shape.height, format, shape.alignment, seed);
}

class ParallelCorrectorTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ParallelCorrectorTest, NewBufferHoldsTheBytesOfTheOneThreadForm) {
  colorcorrector c = BentCorrector();
  std::uint32_t seed = 1;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height);
    const Pixmap source = RandomPixmap(shape, GetParam().format, seed++);
    const std::vector<std::uint8_t> before = Bytes(source);

    const Pixmap split = GetCorrectedPixmap(parallel, c, source);
    const Pixmap plain = c.GetCorrectedPixmap(source);

    EXPECT_EQ(split.Width(), plain.Width());
    EXPECT_EQ(split.Height(), plain.Height());
    EXPECT_EQ(split.Format(), plain.Format());
    EXPECT_EQ(split.Pitch(), plain.Pitch());
    EXPECT_EQ(Bytes(split), Bytes(plain));
    EXPECT_EQ(Bytes(source), before);
  }
}

TEST_P(ParallelCorrectorTest, InPlaceGivesTheBytesOfTheOneThreadForm) {
  colorcorrector c = BentCorrector();
  std::uint32_t seed = 100;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height);
    Pixmap split = RandomPixmap(shape, GetParam().format, seed);
    Pixmap plain = RandomPixmap(shape, GetParam().format, seed++);

    CorrectPixmap(parallel, c, split);
    c.CorrectPixmap(plain);

    EXPECT_EQ(Bytes(split), Bytes(plain));
  }
}

// Memory the caller owns, seen through a view: a crop of a larger buffer, so that the view's
// rows are padded by the pixels beside it, which must stay as they are.
TEST_P(ParallelCorrectorTest, ViewInPlaceGivesTheBytesOfTheOneThreadFormWithinEveryLimit) {
  colorcorrector c = BentCorrector();
  const int bytesPerPixel = BytesPerPixel(GetParam().format);
  std::uint32_t seed = 200;
  for (const Parallel how : {parallel, parallel.AtMost(1), parallel.AtMost(3)}) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height << ", at most " << how.MaxThreads());
      Pixmap split = RandomPixmap({shape.width + 3, shape.height, shape.alignment}, GetParam().format, seed);
      Pixmap plain = RandomPixmap({shape.width + 3, shape.height, shape.alignment}, GetParam().format, seed++);
      // An empty buffer has no memory to step into: its view starts at its null data.
      const auto cropOf = [&](Pixmap& whole) {
        std::uint8_t* const start =
            whole.Capacity() == 0 ? whole.Data() : whole.Data() + static_cast<std::ptrdiff_t>(2) * bytesPerPixel;
        return PixelView(start, shape.width, shape.height, whole.Pitch(), whole.Format());
      };

      CorrectPixels(how, c, cropOf(split));
      c.CorrectPixels(cropOf(plain));

      EXPECT_EQ(Bytes(split), Bytes(plain));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ParallelCorrectorTest, ::testing::ValuesIn(kFormats), testing::NameOfCase());

// Records the order of the pixels that reach CorrectPixel and the threads it runs on, then
// applies the base correction.
class RecordingCorrector : public colorcorrector {
 public:
  std::vector<std::uint32_t> seen;
  std::vector<std::thread::id> threads;
  std::uint32_t CorrectPixel(std::uint32_t argb) override {
    seen.push_back(argb);
    threads.push_back(std::this_thread::get_id());
    return colorcorrector::CorrectPixel(argb);
  }
};

// Pixel (x, y) carries its coordinates, so the order of CorrectPixel's inputs shows the visit.
Pixmap ProbeBuffer(int width, int height) {
  Pixmap pixmap(width, height, RGBA32, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap.WritePixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x << 12 | y));
  }
  return pixmap;
}

TEST(ParallelDerivedCorrectorTest, IsServedByItsOwnOperationsColumnByColumnOnTheCallingThread) {
  constexpr int kWidth = 300, kHeight = 200;  // big enough to be split, were it plain
  std::vector<std::uint32_t> columnByColumn;
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) columnByColumn.push_back(0xFF000000u | static_cast<std::uint32_t>(x << 12 | y));
  }
  const std::vector<std::thread::id> callingThread(columnByColumn.size(), std::this_thread::get_id());
  RecordingCorrector c;
  colorcorrector plain;
  c.minr = plain.minr = 0.2f;
  Pixmap pixmap = ProbeBuffer(kWidth, kHeight);
  Pixmap expected = ProbeBuffer(kWidth, kHeight);
  plain.CorrectPixmap(expected);

  const Pixmap copy = GetCorrectedPixmap(parallel, c, pixmap);
  EXPECT_EQ(c.seen, columnByColumn);
  EXPECT_EQ(c.threads, callingThread);
  EXPECT_EQ(Bytes(copy), Bytes(expected));

  Pixmap viewed = ProbeBuffer(kWidth, kHeight);
  c.seen.clear();
  c.threads.clear();
  CorrectPixels(parallel.AtMost(2), c, viewed.View());
  EXPECT_EQ(c.seen, columnByColumn);
  EXPECT_EQ(c.threads, callingThread);
  EXPECT_EQ(Bytes(viewed), Bytes(expected));

  c.seen.clear();
  c.threads.clear();
  CorrectPixmap(parallel, c, pixmap);
  EXPECT_EQ(c.seen, columnByColumn);
  EXPECT_EQ(c.threads, callingThread);
  EXPECT_EQ(Bytes(pixmap), Bytes(expected));
}

}  // namespace
}  // namespace pigmora
