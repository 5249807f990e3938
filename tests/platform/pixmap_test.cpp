// Pixel buffers: sizes and pitch, what each format stores and reads back, byte layout, row
// padding, unknown format codes and zero sizes.
#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// Not zero, so an untouched byte can be told from one that was cleared or newly allocated.
constexpr std::uint8_t kSentinel = 0xCD;

struct FormatCase {
  const char* name;
  int format;
  int bytesPerPixel;
};

// The unknown codes lie below, at and above zero; all of them count as zero bytes per pixel, so
// the tests run on them with empty buffers.
const FormatCase kFormats[] = {
    {"Grey8", Grey8, 1}, {"Alpha8", Alpha8, 1}, {"BGR24", BGR24, 3},
    {"RGB24", RGB24, 3}, {"BGRA32", BGRA32, 4}, {"RGBA32", RGBA32, 4},
    {"Unknown0", 0, 0},  {"Unknown7", 7, 0},    {"UnknownNegative", -1, 0},
};

// Copies the whole buffer, row padding included, so a comparison also catches stray writes outside
// the pixels.
std::vector<std::uint8_t> Bytes(const Pixmap& pixmap) {
  return {pixmap.Data(), pixmap.Data() + pixmap.Capacity()};
}

// Sets padding as well as pixels, going around WritePixel so that no format conversion takes part.
void Fill(Pixmap& pixmap, std::uint8_t byte) {
  for (std::size_t i = 0; i < pixmap.Capacity(); ++i) pixmap.Data()[i] = byte;
}

class PixmapFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixmapFormatTest, BytesPerPixelFollowsTheFormatCode) {
  EXPECT_EQ(BytesPerPixel(GetParam().format), GetParam().bytesPerPixel);
}

TEST_P(PixmapFormatTest, NewBufferKeepsItsShapeAndStartsZeroed) {
  const FormatCase& f = GetParam();
  const Pixmap pixmap(5, 3, f.format, 4);
  EXPECT_EQ(pixmap.Width(), 5);
  EXPECT_EQ(pixmap.Height(), 3);
  EXPECT_EQ(pixmap.Format(), f.format);
  EXPECT_EQ(pixmap.Capacity(), static_cast<std::size_t>(pixmap.Pitch()) * 3u);
  // With an unknown format the capacity is 0 and this compares two empty vectors.
  EXPECT_EQ(Bytes(pixmap), std::vector<std::uint8_t>(pixmap.Capacity(), 0));
}

// A buffer for overwriting has the shape of a new one and zero row padding, even where its
// memory held other bytes before (a just-freed block of the same size is usually handed out
// again); the pixels it leaves alone are written and read back like any other.
TEST_P(PixmapFormatTest, BufferForOverwriteHasTheShapeAndZeroPadding) {
  const FormatCase& f = GetParam();
  const Pixmap fresh(7, 3, f.format, 8);
  {
    // The inner scope frees this block before ForOverwrite allocates one of the same size, which
    // makes leftover sentinel bytes likely to turn up in it.
    Pixmap dirty(7, 3, f.format, 8);
    Fill(dirty, kSentinel);
  }
  Pixmap pixmap = Pixmap::ForOverwrite(7, 3, f.format, 8);
  EXPECT_EQ(pixmap.Width(), 7);
  EXPECT_EQ(pixmap.Height(), 3);
  EXPECT_EQ(pixmap.Format(), f.format);
  EXPECT_EQ(pixmap.Pitch(), fresh.Pitch());
  EXPECT_EQ(pixmap.Capacity(), fresh.Capacity());
  // Seven pixels aligned to 8 leave padding in every known format: 7 bytes grow to 8, 21 to 24 and
  // 28 to 32.
  const int rowBytes = 7 * f.bytesPerPixel;
  for (int y = 0; y < 3; ++y) {
    for (int x = rowBytes; x < pixmap.Pitch(); ++x) {
      EXPECT_EQ(pixmap.Data()[y * pixmap.Pitch() + x], 0) << "padding byte " << x << " of row " << y;
    }
  }
  // The pixels have no promised value until they are written, so both buffers are cleared to one
  // colour first. Any difference left would then be in the padding.
  pixmap.Clear(0x80402010u);
  Pixmap cleared = fresh;
  cleared.Clear(0x80402010u);
  EXPECT_EQ(Bytes(pixmap), Bytes(cleared));
}

INSTANTIATE_TEST_SUITE_P(Formats, PixmapFormatTest, ::testing::ValuesIn(kFormats), testing::NameOfCase());

// The pitch is the expected result, written out by hand rather than computed from the other
// fields.
struct PitchCase {
  const char* name;
  int format;
  int width;
  int alignment;
  int pitch;
};

class PixmapPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PixmapPitchTest, RowBytesRoundUpToTheAlignment) {
  const PitchCase& c = GetParam();
  const Pixmap pixmap(c.width, 3, c.format, c.alignment);
  EXPECT_EQ(pixmap.Pitch(), c.pitch) << "format " << c.format << ", width " << c.width << ", alignment " << c.alignment;
  // The padding of the last row counts too: capacity is pitch times height, not pitch times height
  // less the final gap.
  EXPECT_EQ(pixmap.Capacity(), static_cast<std::size_t>(c.pitch) * 3u);
}

// Alignments below 1 mean no rounding.
INSTANTIATE_TEST_SUITE_P(
    Alignments, PixmapPitchTest,
    ::testing::Values(
        PitchCase{"Grey8Width5Alignment1", Grey8, 5, 1, 5}, PitchCase{"Grey8Width5Alignment2", Grey8, 5, 2, 6},
        PitchCase{"Grey8Width5Alignment4", Grey8, 5, 4, 8}, PitchCase{"Grey8Width5Alignment8", Grey8, 5, 8, 8},
        PitchCase{"Grey8Width5Alignment0", Grey8, 5, 0, 5}, PitchCase{"Grey8Width5AlignmentMinus4", Grey8, 5, -4, 5},
        PitchCase{"Alpha8Width8Alignment8", Alpha8, 8, 8, 8}, PitchCase{"Alpha8Width9Alignment8", Alpha8, 9, 8, 16},
        PitchCase{"RGB24Width5Alignment1", RGB24, 5, 1, 15}, PitchCase{"RGB24Width5Alignment2", RGB24, 5, 2, 16},
        PitchCase{"BGR24Width5Alignment4", BGR24, 5, 4, 16}, PitchCase{"BGR24Width5Alignment8", BGR24, 5, 8, 16},
        PitchCase{"BGR24Width5Alignment0", BGR24, 5, 0, 15}, PitchCase{"RGBA32Width5Alignment1", RGBA32, 5, 1, 20},
        PitchCase{"RGBA32Width5Alignment4", RGBA32, 5, 4, 20}, PitchCase{"BGRA32Width5Alignment8", BGRA32, 5, 8, 24},
        PitchCase{"BGRA32Width5AlignmentMinus1", BGRA32, 5, -1, 20},
        PitchCase{"RGBA32Width128Alignment4", RGBA32, 128, 4, 512},
        PitchCase{"RGBA32Width0Alignment8", RGBA32, 0, 8, 0}, PitchCase{"Unknown7Width5Alignment4", 7, 5, 4, 0}),
    testing::NameOfCase());

TEST(PixmapTest, RowTooLongForThePitchThrows) {
  // 2^29 pixels of 4 bytes make 2^31, one more than an int holds. The height is 0, so the
  // exception must come from the row length and not from a failed allocation.
  EXPECT_THROW(Pixmap(1 << 29, 0, RGBA32, 4), std::length_error);
  EXPECT_THROW(Pixmap(INT_MAX, 0, RGB24, 1), std::length_error);
}

// The written and read colours are 0xAARRGGBB; they differ where the format cannot keep every
// channel.
struct RoundTripCase {
  const char* name;
  int format;
  std::uint32_t written;
  // Listed in address order, lowest first, so the length equals the format's bytes per pixel.
  std::vector<std::uint8_t> stored;  // the pixel's bytes in memory
  std::uint32_t read;
};

// Each case writes one pixel into (1, 1) of a 3 x 2 buffer whose bytes start as a sentinel.
class PixmapRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PixmapRoundTripTest, StoresTheFormatsBytesAndReadsThemBack) {
  const RoundTripCase& c = GetParam();
  const int bytesPerPixel = BytesPerPixel(c.format);
  Pixmap pixmap(3, 2, c.format, 8);
  Fill(pixmap, kSentinel);

  pixmap.WritePixel(1, 1, c.written);

  std::vector<std::uint8_t> expected(pixmap.Capacity(), kSentinel);
  // Pixel (1, 1) starts one row and one pixel in. For RGB24 the 9 row bytes round up to a pitch of
  // 16, so it lies at 16 + 3 = 19.
  const std::size_t at = static_cast<std::size_t>(pixmap.Pitch()) + static_cast<std::size_t>(bytesPerPixel);
  for (std::size_t i = 0; i < c.stored.size(); ++i) expected[at + i] = c.stored[i];
  // Comparing the whole buffer shows both that the right bytes were stored and that neighbours and
  // padding still hold the sentinel.
  EXPECT_EQ(Bytes(pixmap), expected);
  EXPECT_EQ(pixmap.ReadPixel(1, 1), c.read);
}

// GreyMean, traced: 0x10 + 0x20 + 0x30 = 0x60, and a third of that is 0x20. Its alpha of 0x80
// plays no part and reads back as 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Formats, PixmapRoundTripTest,
    ::testing::Values(
        // Grey stores the integer mean of red, green and blue and reads it back as an opaque grey.
        RoundTripCase{"GreyMean", Grey8, 0x80102030u, {0x20}, 0xFF202020u},
        RoundTripCase{"GreyMeanTruncates", Grey8, 0x000A0B0Du, {0x0B}, 0xFF0B0B0Bu},      // 34 / 3
        RoundTripCase{"GreyMeanTruncatesHigh", Grey8, 0xFFFFFF01u, {0xAA}, 0xFFAAAAAAu},  // 511 / 3
        RoundTripCase{"GreyWhite", Grey8, 0x00FFFFFFu, {0xFF}, 0xFFFFFFFFu},
        // Alpha-only keeps the alpha alone and reads back as white with that alpha.
        RoundTripCase{"AlphaOnly", Alpha8, 0x80123456u, {0x80}, 0x80FFFFFFu},
        RoundTripCase{"AlphaOnlyTransparent", Alpha8, 0x00000000u, {0x00}, 0x00FFFFFFu},
        // Three-byte formats drop alpha and read as opaque.
        RoundTripCase{"BGR", BGR24, 0x80123456u, {0x56, 0x34, 0x12}, 0xFF123456u},
        RoundTripCase{"RGB", RGB24, 0x80123456u, {0x12, 0x34, 0x56}, 0xFF123456u},
        RoundTripCase{"BGRA", BGRA32, 0x80123456u, {0x56, 0x34, 0x12, 0x80}, 0x80123456u},
        RoundTripCase{"RGBA", RGBA32, 0x80123456u, {0x12, 0x34, 0x56, 0x80}, 0x80123456u},
        RoundTripCase{"RGBATransparent", RGBA32, 0x00FEDCBAu, {0xFE, 0xDC, 0xBA, 0x00}, 0x00FEDCBAu}),
    testing::NameOfCase());

// Tests reading apart from writing: a channel swap made in both directions would cancel out in a
// round trip, but not here.
struct ReadCase {
  const char* name;
  int format;
  std::vector<std::uint8_t> bytes;
  std::uint32_t read;
};

class PixmapReadTest : public ::testing::TestWithParam<ReadCase> {};

// Bytes placed in memory directly, as another writer of the buffer would leave them.
TEST_P(PixmapReadTest, ReadsTheBytesInTheFormatsOrder) {
  const ReadCase& c = GetParam();
  Pixmap pixmap(2, 2, c.format, 4);
  Fill(pixmap, kSentinel);
  const std::size_t at = static_cast<std::size_t>(pixmap.Pitch()) + static_cast<std::size_t>(BytesPerPixel(c.format));
  for (std::size_t i = 0; i < c.bytes.size(); ++i) pixmap.Data()[at + i] = c.bytes[i];
  EXPECT_EQ(pixmap.ReadPixel(1, 1), c.read);
}

// Distinct bytes reveal the channel order: 01 02 03 reads as 0xFF030201 in BGR24 and as 0xFF010203
// in RGB24.
INSTANTIATE_TEST_SUITE_P(Formats, PixmapReadTest,
                         ::testing::Values(ReadCase{"Grey", Grey8, {0x7B}, 0xFF7B7B7Bu},
                                           ReadCase{"AlphaOnly", Alpha8, {0x3C}, 0x3CFFFFFFu},
                                           ReadCase{"BGR", BGR24, {0x01, 0x02, 0x03}, 0xFF030201u},
                                           ReadCase{"RGB", RGB24, {0x01, 0x02, 0x03}, 0xFF010203u},
                                           ReadCase{"BGRA", BGRA32, {0x01, 0x02, 0x03, 0x04}, 0x04030201u},
                                           ReadCase{"RGBA", RGBA32, {0x01, 0x02, 0x03, 0x04}, 0x04010203u}),
                         testing::NameOfCase());

class PixmapClearTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixmapClearTest, WritesEveryPixelAndLeavesRowPaddingAlone) {
  const FormatCase& f = GetParam();
  // Three pixels aligned to 8 leave padding in every known format: 3 bytes grow to 8, 9 to 16 and
  // 12 to 16.
  Pixmap pixmap(3, 4, f.format, 8);
  // Reference pixel: Clear must store the same bytes for a colour as WritePixel does.
  Pixmap single(1, 1, f.format, 1);
  single.WritePixel(0, 0, 0x80123456u);
  Fill(pixmap, kSentinel);

  pixmap.Clear(0x80123456u);

  for (int y = 0; y < pixmap.Height(); ++y) {
    const std::uint8_t* row = pixmap.Data() + static_cast<std::ptrdiff_t>(y) * pixmap.Pitch();
    for (int x = 0; x < pixmap.Width(); ++x) {
      EXPECT_EQ(pixmap.ReadPixel(x, y), single.ReadPixel(0, 0)) << x << "," << y;
      for (int i = 0; i < f.bytesPerPixel; ++i) EXPECT_EQ(row[x * f.bytesPerPixel + i], single.Data()[i]);
    }
    // Starts just past the last pixel byte. Unknown formats have a pitch of 0, so this loop does
    // not run for them.
    for (int i = pixmap.Width() * f.bytesPerPixel; i < pixmap.Pitch(); ++i) {
      EXPECT_EQ(row[i], kSentinel) << "row " << y << " byte " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PixmapClearTest, ::testing::ValuesIn(kFormats), testing::NameOfCase());

// Width and height stay 4 x 2 here, so the coordinates are in range although no bytes exist; the
// format check alone has to keep the accesses away from memory.
TEST(PixmapTest, UnknownCodesReadZeroAndStoreNothing) {
  for (const int format : {0, 7, -1, 1000}) {
    Pixmap pixmap(4, 2, format, 8);
    EXPECT_EQ(pixmap.Pitch(), 0) << format;
    EXPECT_EQ(pixmap.Capacity(), 0u) << format;
    pixmap.WritePixel(3, 1, 0xFFFFFFFFu);  // no memory stands behind it: a store would overrun
    pixmap.Clear(0x80123456u);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(pixmap.ReadPixel(x, y), 0u) << format << ": " << x << "," << y;
    }
  }
}

TEST(PixmapTest, ZeroAndNegativeSizesGiveAnEmptyBuffer) {
  // A negative side becomes 0 and the other side is kept: -3 x 2 turns into 0 x 2.
  const std::pair<int, int> sizes[] = {{0, 0}, {0, 4}, {5, 0}, {-3, 2}, {2, -3}};
  for (const auto& [width, height] : sizes) {
    Pixmap pixmap(width, height, RGBA32, 4);
    EXPECT_EQ(pixmap.Width(), width < 0 ? 0 : width);
    EXPECT_EQ(pixmap.Height(), height < 0 ? 0 : height);
    EXPECT_EQ(pixmap.Capacity(), 0u) << width << " x " << height;
    pixmap.Clear(0xFFFFFFFFu);  // nothing to write; must not touch memory
  }
}

TEST(PixmapTest, WritesLandOnlyOnTheirOwnPixel) {
  // Nine row bytes round up to 12, so a wrong pixel or row offset would land on a neighbour or in
  // the padding.
  Pixmap pixmap(3, 3, BGR24, 4);
  for (int y = 0; y < 3; ++y) {
    // Column goes into red and row into blue, so all nine colours differ: (2, 1) gets 0x200011.
    // The added 1 keeps (0, 0) apart from a zeroed pixel.
    for (int x = 0; x < 3; ++x) pixmap.WritePixel(x, y, static_cast<std::uint32_t>(0x100000 * x + 0x10 * y + 1));
  }
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The colours were written with alpha 0, but a three-byte format reads as opaque.
      EXPECT_EQ(pixmap.ReadPixel(x, y), 0xFF000000u | static_cast<std::uint32_t>(0x100000 * x + 0x10 * y + 1));
    }
  }
}

TEST(PixmapTest, MovingHandsOverThePixelsWithoutCopying) {
  // Standard containers such as std::vector move elements on growth only if that cannot throw;
  // otherwise they copy a copyable type, pixels and all.
  static_assert(std::is_nothrow_move_constructible_v<Pixmap>);
  static_assert(std::is_nothrow_move_assignable_v<Pixmap>);
  Pixmap source(4, 3, BGRA32, 8);
  source.Clear(0x80123456u);
  source.WritePixel(3, 2, 0x01020304u);
  // Taken before the move; finding the same address afterwards proves the memory changed hands.
  const std::uint8_t* pixels = source.Data();

  Pixmap moved(std::move(source));
  EXPECT_EQ(moved.Data(), pixels);
  EXPECT_EQ(moved.Width(), 4);
  EXPECT_EQ(moved.Height(), 3);
  EXPECT_EQ(moved.Pitch(), 16);
  EXPECT_EQ(moved.Format(), BGRA32);
  EXPECT_EQ(moved.ReadPixel(0, 0), 0x80123456u);
  EXPECT_EQ(moved.ReadPixel(3, 2), 0x01020304u);

  // Starts with another shape and format, so the checks below show that assignment replaces the
  // old ones.
  Pixmap assigned(1, 1, Grey8, 1);
  assigned = std::move(moved);
  EXPECT_EQ(assigned.Data(), pixels);
  EXPECT_EQ(assigned.Width(), 4);
  EXPECT_EQ(assigned.Format(), BGRA32);
  EXPECT_EQ(assigned.ReadPixel(3, 2), 0x01020304u);
}

// A moved-from buffer must not report pixels it no longer owns: reading them would run past
// its memory.
TEST(PixmapTest, MovedFromBufferIsLeftEmpty) {
  Pixmap source(4, 3, RGB24, 4);
  Pixmap target(std::move(source));
  Pixmap other(2, 2, Grey8, 4);
  // The buffer passes from source to target to other, so one object is emptied by move
  // construction and one by move assignment.
  other = std::move(target);

  // Reading the moved-from buffers is what this test is about.
  for (const Pixmap* emptied : {&source, &target}) {  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(emptied->Width(), 0);
    EXPECT_EQ(emptied->Height(), 0);
    EXPECT_EQ(emptied->Pitch(), 0);
    EXPECT_EQ(emptied->Capacity(), 0u);
  }
  EXPECT_EQ(other.Width(), 4);
  // Four RGB24 pixels take 12 bytes, already a multiple of four, and three rows make 36.
  EXPECT_EQ(other.Capacity(), 36u);
}

}  // namespace
}  // namespace pigmora
