// The corrector on pixel buffers, and the dispatch chain from the buffer operations down to
// HandleChannel that lets a derived corrector change everything above what it overrides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "corrector/colorcorrector.h"
#include "platform/pixel_view.h"
#include "platform/pixmap.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

constexpr int kWidth = 3;
constexpr int kHeight = 2;
constexpr int kSourceAlignment = 8;  // source rows get padding and a pitch unlike the copy's
constexpr std::uint8_t kPaddingSentinel = 0xAB;

struct FormatCase {
  const char* name;
  int format;
  int bytesPerPixel;
  int correctedPitch;        // kWidth pixels rounded up to 4 bytes
  std::uint32_t pureRedRgb;  // what reads back after the pure-red corrector
  bool keepsAlpha;           // whether the written alpha reads back
};

// Grey stores the mean (255 + 0 + 0) / 3 = 85; alpha-only stores just the alpha and so reads
// back white; three-byte formats drop alpha.
const FormatCase kFormats[] = {
    {"Grey8", Grey8, 1, 4, 0x555555u, false},
    {"Alpha8", Alpha8, 1, 4, 0xFFFFFFu, true},
    {"BGR24", BGR24, 3, 12, 0xFF0000u, false},
    {"RGB24", RGB24, 3, 12, 0xFF0000u, false},
    {"BGRA32", BGRA32, 4, 12, 0xFF0000u, true},
    {"RGBA32", RGBA32, 4, 12, 0xFF0000u, true},
    {"Unknown0", 0, 0, 0, 0, false},
    {"Unknown7", 7, 0, 0, 0, false},
    {"UnknownNegative", -3, 0, 0, 0, false},
};

std::vector<std::uint8_t> Bytes(const Pixmap& pixmap) {
  return {pixmap.Data(), pixmap.Data() + pixmap.Capacity()};
}

// Distinct colours and alphas per pixel; row padding filled with a sentinel.
Pixmap MakeSource(int format) {
  Pixmap pixmap(kWidth, kHeight, format, kSourceAlignment);
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x) {
      const auto alpha = static_cast<std::uint32_t>(0x40 + 0x20 * x + y);
      const auto rgb = static_cast<std::uint32_t>(0x123456 + 0x2A1F07 * x + 0x0B3C5D * y) & 0xFFFFFFu;
      pixmap.WritePixel(x, y, alpha << 24 | rgb);
    }
    const int rowBytes = pixmap.Width() * BytesPerPixel(format);
    for (int i = rowBytes; i < pixmap.Pitch(); ++i) pixmap.Data()[y * pixmap.Pitch() + i] = kPaddingSentinel;
  }
  return pixmap;
}

// Every curve constant: red at full, green and blue at none, whatever comes in.
colorcorrector PureRedCorrector() {
  colorcorrector c;
  c.minr = c.midr = c.maxr = 1;
  c.ming = c.midg = c.maxg = 0;
  c.minb = c.midb = c.maxb = 0;
  return c;
}

class BufferFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BufferFormatTest, DefaultsGiveAPixelForPixelCopyInFreshFourByteAlignedRows) {
  const FormatCase& f = GetParam();
  const Pixmap source = MakeSource(f.format);
  const std::vector<std::uint8_t> sourceBytes = Bytes(source);
  colorcorrector c;

  const Pixmap copy = c.GetCorrectedPixmap(source);

  EXPECT_EQ(copy.Width(), kWidth);
  EXPECT_EQ(copy.Height(), kHeight);
  EXPECT_EQ(copy.Format(), f.format);
  EXPECT_EQ(copy.Pitch(), f.correctedPitch);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(copy.ReadPixel(x, y), source.ReadPixel(x, y)) << x << "," << y;
    // Padding is not written: it keeps the zeros of a new buffer, not the source's sentinel.
    for (int i = kWidth * f.bytesPerPixel; i < copy.Pitch(); ++i) EXPECT_EQ(copy.Data()[y * copy.Pitch() + i], 0);
  }
  EXPECT_EQ(Bytes(source), sourceBytes);
}

TEST_P(BufferFormatTest, DefaultsLeaveABufferCorrectedInPlaceUnchanged) {
  Pixmap pixmap = MakeSource(GetParam().format);
  const std::vector<std::uint8_t> before = Bytes(pixmap);
  colorcorrector c;

  c.CorrectPixmap(pixmap);

  EXPECT_EQ(Bytes(pixmap), before);
}

std::uint32_t PureRedRead(const FormatCase& f, std::uint32_t sourcePixel) {
  if (f.bytesPerPixel == 0) return 0;
  const std::uint32_t alpha = f.keepsAlpha ? sourcePixel & 0xFF000000u : 0xFF000000u;
  return alpha | f.pureRedRgb;
}

TEST_P(BufferFormatTest, NewBufferHoldsCorrectedPixelsAsTheFormatStoresThem) {
  const FormatCase& f = GetParam();
  const Pixmap source = MakeSource(f.format);
  const std::vector<std::uint8_t> sourceBytes = Bytes(source);
  colorcorrector c = PureRedCorrector();

  const Pixmap result = c.GetCorrectedPixmap(source);

  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(result.ReadPixel(x, y), PureRedRead(f, source.ReadPixel(x, y))) << x << "," << y;
    }
  }
  EXPECT_EQ(Bytes(source), sourceBytes);
}

TEST_P(BufferFormatTest, InPlaceCorrectionStoresAsTheFormatDoesAndKeepsPadding) {
  const FormatCase& f = GetParam();
  const Pixmap original = MakeSource(f.format);
  Pixmap pixmap = MakeSource(f.format);
  colorcorrector c = PureRedCorrector();

  c.CorrectPixmap(pixmap);

  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(pixmap.ReadPixel(x, y), PureRedRead(f, original.ReadPixel(x, y))) << x << "," << y;
    }
    for (int i = kWidth * f.bytesPerPixel; i < pixmap.Pitch(); ++i) {
      EXPECT_EQ(pixmap.Data()[y * pixmap.Pitch() + i], kPaddingSentinel);
    }
  }
}

// Memory the caller owns, rows 5 bytes longer than the source's pitch and filled with a
// sentinel, holding the source's pixels: corrected through a view, each pixel becomes what
// CorrectPixmap makes of it, and no byte beside the pixels changes.
TEST_P(BufferFormatTest, ViewOfCallerMemoryIsCorrectedAsAPixmapIsAndNothingElseIsTouched) {
  const FormatCase& f = GetParam();
  for (colorcorrector c : {PureRedCorrector(), colorcorrector{}}) {
    Pixmap expected = MakeSource(f.format);
    const int pitch = expected.Pitch() + 5;
    const int rowBytes = kWidth * f.bytesPerPixel;
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch * kHeight), kPaddingSentinel);
    for (int y = 0; y < kHeight; ++y) {
      std::copy_n(expected.View().Row(y), rowBytes, memory.begin() + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    const PixelView view(memory.data(), kWidth, kHeight, pitch, f.format);

    c.CorrectPixels(view);
    c.CorrectPixmap(expected);

    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) EXPECT_EQ(view.ReadPixel(x, y), expected.ReadPixel(x, y)) << x << "," << y;
      for (int i = rowBytes; i < pitch; ++i)
        EXPECT_EQ(memory[static_cast<std::size_t>(y * pitch + i)], kPaddingSentinel);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, BufferFormatTest, ::testing::ValuesIn(kFormats), testing::NameOfCase());

// Counts the pixels that reach CorrectPixel.
class CountingCorrector : public colorcorrector {
 public:
  int calls = 0;
  std::uint32_t CorrectPixel(std::uint32_t argb) override {
    ++calls;
    return colorcorrector::CorrectPixel(argb);
  }
};

TEST(CorrectorZeroSizeTest, EmptyBuffersStayEmptyAndKeepTheirFormat) {
  const std::pair<int, int> sizes[] = {{0, 0}, {0, 3}, {4, 0}, {-2, 3}, {3, -1}};
  for (const int format : {int{Grey8}, int{BGR24}, int{RGBA32}, 9}) {
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(::testing::Message() << "format " << format << ", " << width << " x " << height);
      Pixmap pixmap(width, height, format, 4);
      CountingCorrector c;

      c.CorrectPixmap(pixmap);
      const Pixmap result = c.GetCorrectedPixmap(pixmap);

      EXPECT_EQ(c.calls, 0);
      EXPECT_EQ(pixmap.Capacity(), 0u);
      EXPECT_EQ(result.Format(), format);
      EXPECT_EQ(result.Width(), pixmap.Width());
      EXPECT_EQ(result.Height(), pixmap.Height());
      EXPECT_EQ(result.Capacity(), 0u);
    }
  }
}

// Pixel (x, y) of a probe buffer carries its coordinates, so the order of CorrectPixel's
// inputs shows the order of the visit.
std::uint32_t Probe(int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y);
}

Pixmap MakeProbeBuffer() {
  Pixmap pixmap(kWidth, kHeight, RGBA32, 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixmap.WritePixel(x, y, Probe(x, y));
  }
  return pixmap;
}

// Records what reaches CorrectPixel and returns the complement, without the base behaviour.
class ComplementingCorrector : public colorcorrector {
 public:
  std::vector<std::uint32_t> seen;
  std::uint32_t CorrectPixel(std::uint32_t argb) override {
    seen.push_back(argb);
    return ~argb;
  }
};

const std::vector<std::uint32_t> kColumnByColumn = {Probe(0, 0), Probe(0, 1), Probe(1, 0),
                                                    Probe(1, 1), Probe(2, 0), Probe(2, 1)};

TEST(CorrectorDispatchTest, InPlaceCorrectionGoesThroughCorrectPixelColumnByColumn) {
  Pixmap pixmap = MakeProbeBuffer();
  ComplementingCorrector c;

  c.CorrectPixmap(pixmap);

  EXPECT_EQ(c.seen, kColumnByColumn);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(pixmap.ReadPixel(x, y), ~Probe(x, y)) << x << "," << y;
  }
}

TEST(CorrectorDispatchTest, ViewGoesThroughCorrectPixelColumnByColumn) {
  Pixmap pixmap = MakeProbeBuffer();
  ComplementingCorrector c;

  c.CorrectPixels(pixmap.View());

  EXPECT_EQ(c.seen, kColumnByColumn);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(pixmap.ReadPixel(x, y), ~Probe(x, y)) << x << "," << y;
  }
}

TEST(CorrectorDispatchTest, NewBufferGoesThroughCorrectPixelColumnByColumn) {
  const Pixmap source = MakeProbeBuffer();
  ComplementingCorrector c;

  const Pixmap result = c.GetCorrectedPixmap(source);

  EXPECT_EQ(c.seen, kColumnByColumn);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(result.ReadPixel(x, y), ~Probe(x, y)) << x << "," << y;
      EXPECT_EQ(source.ReadPixel(x, y), Probe(x, y)) << x << "," << y;
    }
  }
}

// A curve that sends everything to 0: every operation above it must turn colours black.
class BlackeningCorrector : public colorcorrector {
 public:
  void HandleChannel(float& value, float, float, float) override { value = 0; }
};

TEST(CorrectorDispatchTest, OverridingHandleChannelChangesEveryOperationAboveIt) {
  BlackeningCorrector c;
  float red = 0.9f, green = 0.4f, blue = 1;
  c.CorrectColor(red, green, blue);
  EXPECT_EQ(red, 0.0f);
  EXPECT_EQ(green, 0.0f);
  EXPECT_EQ(blue, 0.0f);

  EXPECT_EQ(c.CorrectPixel(0x80FFEEDDu), 0x80000000u);

  Pixmap pixmap = MakeProbeBuffer();
  const Pixmap copy = c.GetCorrectedPixmap(pixmap);
  c.CorrectPixmap(pixmap);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(copy.ReadPixel(x, y), 0xFF000000u) << x << "," << y;
      EXPECT_EQ(pixmap.ReadPixel(x, y), 0xFF000000u) << x << "," << y;
    }
  }
}

struct ChannelCall {
  float value, min, mid, max;
  bool operator==(const ChannelCall&) const = default;
};

void PrintTo(const ChannelCall& call, std::ostream* os) {
  *os << "(" << call.value << "; " << call.min << ", " << call.mid << ", " << call.max << ")";
}

// Records every curve evaluation and then applies the real curve.
class RecordingCorrector : public colorcorrector {
 public:
  std::vector<ChannelCall> calls;
  void HandleChannel(float& value, float min, float mid, float max) override {
    calls.push_back({value, min, mid, max});
    colorcorrector::HandleChannel(value, min, mid, max);
  }
};

TEST(CorrectorDispatchTest, CorrectColorCurvesRedGreenBlueThenLuminance) {
  RecordingCorrector c;
  c.minr = 0.01f, c.midr = 0.51f, c.maxr = 0.91f;
  c.ming = 0.02f, c.midg = 0.52f, c.maxg = 0.92f;
  c.minb = 0.03f, c.midb = 0.53f, c.maxb = 0.93f;
  c.minl = 0.04f, c.midl = 0.54f, c.maxl = 0.94f;
  float red = 0, green = 0, blue = 0;

  c.CorrectColor(red, green, blue);

  // The luminance is taken from the curved channels, that is from the three minimums.
  const auto luminance =
      static_cast<float>(double{0.01f} * double{0.3f} + double{0.02f} * double{0.59f} + double{0.03f} * double{0.11f});
  ASSERT_EQ(c.calls.size(), 4u);
  EXPECT_EQ(c.calls[0], (ChannelCall{0, 0.01f, 0.51f, 0.91f}));
  EXPECT_EQ(c.calls[1], (ChannelCall{0, 0.02f, 0.52f, 0.92f}));
  EXPECT_EQ(c.calls[2], (ChannelCall{0, 0.03f, 0.53f, 0.93f}));
  EXPECT_EQ(c.calls[3], (ChannelCall{luminance, 0.04f, 0.54f, 0.94f}));
}

TEST(CorrectorDispatchTest, BufferOperationsCurveEachPixelFourTimes) {
  RecordingCorrector c;
  Pixmap pixmap = MakeProbeBuffer();

  c.CorrectPixmap(pixmap);
  EXPECT_EQ(c.calls.size(), 4u * kWidth * kHeight);

  c.calls.clear();
  (void)c.GetCorrectedPixmap(pixmap);
  EXPECT_EQ(c.calls.size(), 4u * kWidth * kHeight);
}

// Leaves fixed channels, however wild, for CorrectPixel to pack.
class FixedColorCorrector : public colorcorrector {
 public:
  FixedColorCorrector(float red, float green, float blue) : red_(red), green_(green), blue_(blue) {}
  void CorrectColor(float& red, float& green, float& blue) override { red = red_, green = green_, blue = blue_; }

 private:
  float red_, green_, blue_;
};

struct PackCase {
  const char* name;
  float red, green, blue;
  std::uint32_t expected;  // for input 0x5A102030
};

class CorrectPixelPackingTest : public ::testing::TestWithParam<PackCase> {};

// Packing saturates and holds each channel to a byte, so no channel spills into another or
// into alpha, and NaN packs as 0.
TEST_P(CorrectPixelPackingTest, HoldsEachChannelToAByte) {
  const PackCase& p = GetParam();
  FixedColorCorrector c(p.red, p.green, p.blue);
  EXPECT_EQ(c.CorrectPixel(0x5A102030u), p.expected) << p.red << " " << p.green << " " << p.blue;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(WildChannels, CorrectPixelPackingTest,
                         ::testing::Values(PackCase{"NaNHugeNegative", kNaN, 1e30f, -5, 0x5A00FF00u},
                                           PackCase{"HugeNegativeNaN", 1e30f, -5, kNaN, 0x5AFF0000u},
                                           PackCase{"NegativeNaNHuge", -5, kNaN, 1e30f, 0x5A0000FFu},
                                           PackCase{"InfinityMinusInfinityAboveOne", kInf, -kInf, 1.5f, 0x5AFF00FFu},
                                           PackCase{"MinusInfinityTwoJustBelowZero", -kInf, 2.0f, -0.001f, 0x5A00FF00u},
                                           PackCase{"MinusHugePastTheIntRangeBothWays", -1e30f, 3e9f, -3e9f,
                                                    0x5A00FF00u},
                                           PackCase{"InRange", 0.5f, 1, 0, 0x5A7FFF00u}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
