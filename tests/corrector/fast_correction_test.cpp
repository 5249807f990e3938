// The buffer fast path of a plain corrector (corrector/internal/fast_correction.h) against the
// plain loops through CorrectPixel, byte for byte: every format, curves from the identity to the
// extreme, odd widths and padded rows, in place and into a new buffer, every instruction set, and
// every one of the 2^24 colours.
#include "corrector/internal/fast_correction.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "corrector/colorcorrector.h"
#include "corrector/kernels/correct_row.h"
#include "platform/pixmap.h"
#include "tests/support/corrector_fixtures.h"
#include "tests/support/instruction_sets.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PlainLoopsCorrector;
using pigmora::testing::PrintTo;
using pigmora::testing::RandomPixmap;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The twelve curve settings in declaration order: red, green, blue, luminance; min, mid, max.
struct CurvesCase {
  const char* name;
  std::array<float, 12> levels;
};

const CurvesCase kCurves[] = {
    {"Identity", {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1}},
    {"Bent", {0.05f, 0.6f, 0.95f, 0.1f, 0.45f, 1, 0, 0.55f, 0.9f, 0.02f, 0.4f, 0.98f}},
    {"Inverted", {1, 0.5f, 0, 1, 0.5f, 0, 1, 0.5f, 0, 1, 0.5f, 0}},
    {"MidAboveBothEnds", {0, 1, 0, 0.2f, 0.9f, 0.1f, 0, 0.7f, 0.3f, 0, 1, 0}},
    {"LiftedLuminance", {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1, 0.5f, 0.5f, 1}},
    {"Extreme", {-3, 40, -1e6f, 1e30f, -1e30f, 7, 0.5f, 0.5f, 0.5f, -100, 100, -1e-30f}},
    {"Infinite", {-kInf, 0.5f, kInf, 0, kInf, 1, kInf, -kInf, 0, 0, 0.5f, kInf}},
};

void Apply(const CurvesCase& curves, colorcorrector& c) {
  float* const fields[] = {&c.minr, &c.midr, &c.maxr, &c.ming, &c.midg, &c.maxg,
                           &c.minb, &c.midb, &c.maxb, &c.minl, &c.midl, &c.maxl};
  for (std::size_t i = 0; i < curves.levels.size(); ++i) *fields[i] = curves.levels[i];
}

struct FormatCase {
  const char* name;
  int format;
};

const FormatCase kFormats[] = {{"Grey8", Grey8},   {"Alpha8", Alpha8}, {"BGR24", BGR24}, {"RGB24", RGB24},
                               {"BGRA32", BGRA32}, {"RGBA32", RGBA32}, {"Unknown0", 0},  {"Unknown7", 7}};

std::vector<std::uint8_t> Bytes(const Pixmap& pixmap) {
  return {pixmap.Data(), pixmap.Data() + pixmap.Capacity()};
}

struct Shape {
  int width, height, alignment;
};

// One pixel; a block and a bit (the kernel works in blocks of 256 pixels); odd widths with
// padding of every length.
constexpr Shape kShapes[] = {{1, 1, 1}, {3, 2, 8}, {257, 3, 16}, {513, 5, 4}, {1000, 7, 1}, {31, 9, 64}};

struct CurvesAndFormatCase {
  std::string name;
  CurvesCase curves;
  FormatCase format;
};

std::vector<CurvesAndFormatCase> EveryCurvesAndFormatPair() {
  std::vector<CurvesAndFormatCase> cases;
  for (const CurvesCase& curves : kCurves) {
    for (const FormatCase& format : kFormats) {
      cases.push_back({std::string(curves.name) + format.name, curves, format});
    }
  }
  return cases;
}

class FastCorrectionTest : public ::testing::TestWithParam<CurvesAndFormatCase> {
 protected:
  FastCorrectionTest() {
    Apply(GetParam().curves, fast_);
    Apply(GetParam().curves, plain_);
  }
  int Format() const { return GetParam().format.format; }

  colorcorrector fast_;
  PlainLoopsCorrector plain_;
};

TEST_P(FastCorrectionTest, NewBufferIsByteForByteThatOfThePlainLoops) {
  std::uint32_t seed = 1;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height << ", alignment " << shape.alignment);
    const Pixmap source = RandomPixmap(shape.width, shape.height, Format(), shape.alignment, seed++);
    const std::vector<std::uint8_t> before = Bytes(source);

    const Pixmap fast = fast_.GetCorrectedPixmap(source);
    const Pixmap plain = plain_.GetCorrectedPixmap(source);

    EXPECT_EQ(fast.Pitch(), plain.Pitch());
    EXPECT_EQ(Bytes(fast), Bytes(plain));
    EXPECT_EQ(Bytes(source), before);
  }
}

TEST_P(FastCorrectionTest, InPlaceIsByteForByteThatOfThePlainLoops) {
  std::uint32_t seed = 100;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height << ", alignment " << shape.alignment);
    Pixmap fast = RandomPixmap(shape.width, shape.height, Format(), shape.alignment, seed);
    Pixmap plain = RandomPixmap(shape.width, shape.height, Format(), shape.alignment, seed++);

    fast_.CorrectPixmap(fast);
    plain_.CorrectPixmap(plain);

    EXPECT_EQ(Bytes(fast), Bytes(plain));
  }
}

// Each instruction set's row kernel, not only the one this CPU would pick: rows of whole
// blocks and vectors, of one pixel more and one less (a kernel takes 256 pixels at a time, in
// vectors of 4, 8 or 16), and rows that start at every byte offset (alignment 1).
TEST_P(FastCorrectionTest, EveryInstructionSetGivesTheBytesOfThePlainLoops) {
  constexpr Shape kRows[] = {{1000, 3, 4}, {1, 3, 1},   {3, 3, 1},   {4, 3, 1},   {7, 3, 1},   {8, 3, 1},
                             {9, 3, 1},    {15, 3, 1},  {16, 3, 1},  {17, 3, 1},  {255, 2, 1}, {256, 2, 1},
                             {257, 2, 1},  {263, 2, 1}, {271, 2, 1}, {272, 2, 1}, {529, 2, 1}};
  std::uint32_t seed = 7;
  for (const Shape& shape : kRows) {
    SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height << ", alignment " << shape.alignment);
    const Pixmap source = RandomPixmap(shape.width, shape.height, Format(), shape.alignment, seed++);
    const Pixmap expected = plain_.GetCorrectedPixmap(source);
    Pixmap expectedInPlace = source;
    plain_.CorrectPixmap(expectedInPlace);
    for (const auto& set : testing::EveryInstructionSet(corrector_kernels::KernelsFor)) {
      SCOPED_TRACE(set.name);
      const std::optional<FastCorrection> fast = FastCorrection::For(fast_, Format(), *set.kernels);
      ASSERT_TRUE(fast.has_value());

      Pixmap corrected = NewCorrectedBuffer(source);
      fast->CorrectRows(source.View(), corrected.View(), 0, source.Height());
      EXPECT_EQ(Bytes(corrected), Bytes(expected));

      Pixmap inPlace = source;
      fast->CorrectRows(inPlace.View(), inPlace.View(), 0, inPlace.Height());
      EXPECT_EQ(Bytes(inPlace), Bytes(expectedInPlace));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CurvesAndFormats, FastCorrectionTest, ::testing::ValuesIn(EveryCurvesAndFormatPair()),
                         testing::NameOfCase());

TEST(FastCorrectionServesTest, OnlyThePlainBaseType) {
  colorcorrector plain;
  PlainLoopsCorrector derived;
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    EXPECT_TRUE(FastCorrection::For(plain, format.format).has_value());
    EXPECT_FALSE(FastCorrection::For(derived, format.format).has_value());
  }
}

// All 2^24 colours, with an alpha that varies, through the four-byte and the three-byte path,
// against CorrectPixel of each pixel.
class EveryColorTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EveryColorTest, EachPixelIsWhatCorrectPixelGives) {
  constexpr int kSide = 4096;
  Pixmap pixels(kSide, kSide, GetParam().format, 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const auto rgb = static_cast<std::uint32_t>(y * kSide + x);
      pixels.WritePixel(x, y, ((rgb * 0x9E3779B1u) & 0xFF000000u) | rgb);
    }
  }
  const Pixmap source = pixels;
  colorcorrector c;
  Apply(kCurves[1], c);  // bent

  c.CorrectPixmap(pixels);

  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      ASSERT_EQ(pixels.ReadPixel(x, y), c.CorrectPixel(source.ReadPixel(x, y))) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeAndFourByteFormats, EveryColorTest,
                         ::testing::Values(FormatCase{"RGB24", RGB24}, FormatCase{"BGRA32", BGRA32}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
