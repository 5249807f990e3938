// Drawing images into a back buffer: the enlargement at the nearest texel, mask blending, the
// drawing colour and each target format, all against a plain per-pixel reference; draws that
// draw nothing; and repeated draws, which rewrite only the rows whose texels changed yet leave
// the same pixels as drawing everything again.
#include "platform/frame_compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// The fields are the bytes per pixel, the red, green and blue shifts, the bits each channel loses,
// and the alpha mask. With a mask of 0 the top byte of a drawn pixel is 0.
constexpr TargetFormat kXrgb8888{4, 16, 8, 0, 0, 0, 0, 0};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A back buffer with padding after each row, filled with a pattern that no draw produces.
class Target {
 public:
  Target(int width, int height, const TargetFormat& format, int padding = 8)
      : bytes_(static_cast<std::size_t>((width * format.bytesPerPixel + padding) * height)) {
    // The pitch counts the padding, so rows start further apart than their pixels reach. The pixel
    // pointer is set once the bytes are filled.
    view_ = {nullptr, width, height, width * format.bytesPerPixel + padding, format};
    for (std::size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 7));
    view_.pixels = bytes_.data();
  }
  // A copied view would still point into the other target's bytes, so it is turned to this
  // object's own. Assignment would need the same care and is deleted.
  Target(const Target& other) : bytes_(other.bytes_), view_(other.view_) { view_.pixels = bytes_.data(); }
  Target& operator=(const Target&) = delete;

  const DrawTarget& View() const { return view_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // Returns a copy to hold against later draws; the reference from Bytes() would change along with
  // the target.
  std::vector<std::uint8_t> Snapshot() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  DrawTarget view_;
};

// An image whose texels all differ, every seventh one masked out (alpha below one half) and
// the alphas around the one-half threshold included.
Pixmap PatternImage(int width, int height) {
  Pixmap image(width, height, RGBA32, 4);
  // A texel is drawn from alpha 0x80 up, so 0x80 and 0x81 just pass, while 0x7F just fails and
  // 0x00 fails clearly.
  const std::uint32_t alphas[] = {0xFF, 0x80, 0xC3, 0x7F, 0xFF, 0x81, 0x00};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto i = static_cast<std::uint32_t>(y * width + x);
      const std::uint32_t alpha = alphas[i % 7];
      // The masks keep each channel within its own byte. Texel 1 has alpha 0x80, red 37, green 101
      // and blue 5, which makes 0x80256505.
      image.WritePixel(x, y, alpha << 24 | ((i * 37) & 0xFF) << 16 | ((i * 11 + 90) & 0xFF) << 8 | (i * 5 & 0xFF));
    }
  }
  return image;
}

// Keeps the pattern's colours but raises every alpha to 0xFF, so no texel is masked out.
Pixmap OpaqueImage(int width, int height) {
  Pixmap image = PatternImage(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.WritePixel(x, y, image.ReadPixel(x, y) | 0xFF000000u);
  }
  return image;
}

// Works in floating point and rounds to the nearest: 128 x 3 / 255 = 1.506 gives 2. An exact half
// cannot occur, because 255 is odd.
std::uint32_t ScaleChannel(std::uint32_t channel, std::uint8_t factor) {
  return static_cast<std::uint32_t>(std::lround(channel * factor / 255.0));
}

// The drawing rule pixel by pixel, as the header states it.
void ReferenceDraw(Target& target, const Pixmap& image, const Placement& at, const DrawTint& color) {
  const DrawTarget& view = target.View();
  const TargetFormat& format = view.format;
  for (int py = 0; py < view.height; ++py) {
    for (int px = 0; px < view.width; ++px) {
      // Maps the pixel's centre back into the image. At position 3.3 and scale 4, column 3 gives
      // 0.05 and texel 0, while column 2 gives -0.2, which floor takes to -1, outside the image.
      // Truncation would make it 0 and draw a column too many.
      const double u = std::floor((px + 0.5 - at.x) / at.scaleX);
      const double v = std::floor((py + 0.5 - at.y) / at.scaleY);
      // Tested before the casts to int below, which need a value in range. The negated form would
      // skip a NaN too, since every comparison with one is false.
      if (!(u >= 0 && u < image.Width() && v >= 0 && v < image.Height())) continue;
      const std::uint32_t argb = image.ReadPixel(static_cast<int>(u), static_cast<int>(v));
      if ((argb >> 24) < 0x80) continue;
      // Scaling comes first, on the full eight bits, and the low bits the target lacks are dropped
      // afterwards: red 37 under a tint of 200 becomes 29, and a loss of 3 leaves 3.
      const std::uint32_t red = ScaleChannel((argb >> 16) & 0xFF, color.red) >> format.redLoss;
      const std::uint32_t green = ScaleChannel((argb >> 8) & 0xFF, color.green) >> format.greenLoss;
      const std::uint32_t blue = ScaleChannel(argb & 0xFF, color.blue) >> format.blueLoss;
      const std::uint32_t pixel =
          red << format.redShift | green << format.greenShift | blue << format.blueShift | format.alphaMask;
      std::uint8_t* out = view.pixels + static_cast<std::ptrdiff_t>(py) * view.pitch +
                          static_cast<std::ptrdiff_t>(px) * format.bytesPerPixel;
      if (format.bytesPerPixel == 4) {
        std::memcpy(out, &pixel, 4);
      } else {
        // Narrowed before the copy, so that the two bytes copied are the low half of the value
        // whatever the byte order of the machine.
        const auto pixel16 = static_cast<std::uint16_t>(pixel);
        std::memcpy(out, &pixel16, 2);
      }
    }
  }
}

// Where a draw lands: the program's own draw and awkward placements around it.
struct PlacementCase {
  std::string name;
  int imageWidth;
  int imageHeight;
  int targetWidth;
  int targetHeight;
  Placement at;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, DrawsWhatThePlainRuleDraws) {
  const PlacementCase& test = GetParam();
  const Pixmap image = PatternImage(test.imageWidth, test.imageHeight);
  Target drawn(test.targetWidth, test.targetHeight, kXrgb8888);
  // Copied before the draw, so both targets start from the same bytes. Comparing whole buffers
  // also shows a write into the row padding or beside the image.
  Target expected(drawn);
  FrameCompositor compositor;
  compositor.Draw(drawn.View(), image, test.at, DrawTint{});
  ReferenceDraw(expected, image, test.at, DrawTint{});
  EXPECT_EQ(drawn.Bytes(), expected.Bytes());
}

// CentresOnTheEdges puts pixel centres exactly on texel borders: column 0 gives (0.5 - 0.5) / 1 =
// 0, the first texel, and column 20 gives 20, just past the last. Shrunk skips texels: columns 10
// and 11 read texels 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(PlacementCase{"TheCanvasFourTimesOverTheWindow", 128, 128, 512, 512, {0, 0, 4, 4}},
                      PlacementCase{"LargerThanTheTarget", 40, 30, 100, 80, {0, 0, 4, 4}},
                      PlacementCase{"FractionalPosition", 20, 15, 100, 80, {3.3f, -2.7f, 4, 4}},
                      PlacementCase{"CentresOnTheEdges", 20, 15, 100, 80, {0.5f, 1.5f, 1, 2}},
                      PlacementCase{"UnevenScale", 20, 15, 100, 80, {1.5f, 2.5f, 2.5f, 3.25f}},
                      PlacementCase{"Shrunk", 60, 50, 100, 80, {10, 10, 0.5f, 0.75f}},
                      PlacementCase{"PartlyOffLeftAndTop", 20, 15, 100, 80, {-37, -30, 4, 4}},
                      PlacementCase{"PartlyOffRightAndBottom", 20, 15, 100, 80, {90.5f, 75, 3, 3}},
                      PlacementCase{"OnePixelImage", 1, 1, 100, 80, {7, 9, 5, 3}}),
    testing::NameOfCase());

// How the target packs colours, with a drawing colour that scales every channel differently.
struct FormatCase {
  std::string name;
  TargetFormat format;
};

class TargetFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TargetFormatTest, PacksTheScaledColorAsTheTargetDoes) {
  const Pixmap image = PatternImage(16, 12);
  Target drawn(70, 50, GetParam().format);
  Target expected(drawn);
  const Placement at{2, 3, 4, 4};
  // Green stays whole, red shrinks, and blue ends at 7 at most, which the formats with five blue
  // bits reduce to 0.
  const DrawTint color{200, 255, 7};
  FrameCompositor compositor;
  compositor.Draw(drawn.View(), image, at, color);
  ReferenceDraw(expected, image, at, color);
  EXPECT_EQ(drawn.Bytes(), expected.Bytes());
}

// Shifts and losses go together: in Rgb565 white becomes 31 << 11 | 63 << 5 | 31 = 0xFFFF. The two
// formats with an alpha mask must come out with their top byte full, whatever alpha the texel had.
INSTANTIATE_TEST_SUITE_P(Formats, TargetFormatTest,
                         ::testing::Values(FormatCase{"Xrgb8888", kXrgb8888},
                                           FormatCase{"Argb8888", {4, 16, 8, 0, 0, 0, 0, 0xFF000000u}},
                                           FormatCase{"Abgr8888", {4, 0, 8, 16, 0, 0, 0, 0xFF000000u}},
                                           FormatCase{"Rgb565", {2, 11, 5, 0, 3, 2, 3, 0}},
                                           FormatCase{"Xrgb1555", {2, 10, 5, 0, 3, 3, 3, 0}}),
                         testing::NameOfCase());

// Reads four bytes, so it suits only targets with four bytes per pixel.
std::uint32_t PixelAt(const Target& target, int x, int y) {
  std::uint32_t pixel = 0;
  std::memcpy(&pixel,
              target.View().pixels + static_cast<std::ptrdiff_t>(y) * target.View().pitch + std::ptrdiff_t{4} * x, 4);
  return pixel;
}

TEST(FrameCompositorTest, AlphaBelowOneHalfKeepsTheScreenPixelAndAnyOtherReplacesIt) {
  Pixmap image(3, 1, RGBA32, 4);
  image.WritePixel(0, 0, 0x7F102030);
  image.WritePixel(1, 0, 0x80405060);
  image.WritePixel(2, 0, 0x01708090);
  Target target(3, 1, kXrgb8888);
  // Read before the draw, as the masked texels must leave these fill values in place.
  const std::uint32_t first = PixelAt(target, 0, 0);
  const std::uint32_t last = PixelAt(target, 2, 0);
  FrameCompositor compositor;
  compositor.Draw(target.View(), image, {}, DrawTint{});
  EXPECT_EQ(PixelAt(target, 0, 0), first);
  EXPECT_EQ(PixelAt(target, 1, 0), 0x00405060u);
  EXPECT_EQ(PixelAt(target, 2, 0), last);
}

TEST(FrameCompositorTest, DrawingColorScalesEachChannelToTheNearestByte) {
  Pixmap image(1, 1, RGBA32, 4);
  image.WritePixel(0, 0, 0xFFFF8001);
  Target target(1, 1, kXrgb8888);
  FrameCompositor compositor;
  compositor.Draw(target.View(), image, {}, DrawTint{128, 3, 255});
  // 255 x 128 / 255 = 128; 128 x 3 / 255 = 1.506 rounds to 2; 1 x 255 / 255 = 1.
  EXPECT_EQ(PixelAt(target, 0, 0), 0x00800201u);
}

TEST(FrameCompositorTest, ImageInAnotherFormatDrawsAsItReads) {
  const Pixmap pattern = PatternImage(9, 7);
  for (const int format : {BGRA32, RGB24, Grey8}) {
    Pixmap image(9, 7, format, 4);
    for (int y = 0; y < 7; ++y) {
      // A format may not hold all of a colour. The reference reads the image back rather than the
      // pattern, so the expected pixels are those the format kept.
      for (int x = 0; x < 9; ++x) image.WritePixel(x, y, pattern.ReadPixel(x, y));
    }
    Target drawn(40, 30, kXrgb8888);
    Target expected(drawn);
    FrameCompositor compositor;
    compositor.Draw(drawn.View(), image, {1, 2, 4, 4}, DrawTint{});
    ReferenceDraw(expected, image, {1, 2, 4, 4}, DrawTint{});
    EXPECT_EQ(drawn.Bytes(), expected.Bytes()) << "format " << format;
  }
}

// Draws that cover no pixel, or cannot be drawn, leave every byte of the target alone.
struct NothingCase {
  std::string name;
  Placement at;
  int imageWidth = 8;
  int targetBytesPerPixel = 4;
};

class DrawsNothingTest : public ::testing::TestWithParam<NothingCase> {};

TEST_P(DrawsNothingTest, LeavesTheTargetAlone) {
  const NothingCase& test = GetParam();
  // An opaque image rules out masking as the reason that nothing was drawn.
  const Pixmap image = OpaqueImage(test.imageWidth, 8);
  TargetFormat format = kXrgb8888;
  format.bytesPerPixel = test.targetBytesPerPixel;
  Target target(40, 30, format);
  const std::vector<std::uint8_t> before = target.Snapshot();
  FrameCompositor compositor;
  compositor.Draw(target.View(), image, test.at, DrawTint{});
  EXPECT_EQ(target.Bytes(), before);
  EXPECT_EQ(compositor.RowsWritten(), 0);
}

// Several cases miss narrowly. LeftOfTheTarget ends at -32.5 + 8 x 4 = -0.5, before the first
// centre at 0.5. BelowTheTarget starts at row 30, one past the last. TooSmallToCoverACentre spans
// 10.6 to 11.4, between the centres 10.5 and 11.5.
INSTANTIATE_TEST_SUITE_P(
    DegeneratePlacements, DrawsNothingTest,
    ::testing::Values(NothingCase{"NotANumberPosition", {kNaN, 0, 4, 4}},
                      NothingCase{"InfinitePosition", {0, -kInfinity, 4, 4}},
                      NothingCase{"InfiniteScale", {0, 0, kInfinity, 4}},
                      NothingCase{"NotANumberScale", {0, 0, 4, kNaN}}, NothingCase{"ZeroScale", {0, 0, 0, 4}},
                      NothingCase{"NegativeScale", {20, 20, -2, 2}}, NothingCase{"LeftOfTheTarget", {-32.5f, 0, 4, 4}},
                      NothingCase{"BelowTheTarget", {0, 30, 4, 4}}, NothingCase{"BeyondTheIntRange", {3e9f, 0, 4, 4}},
                      NothingCase{"TooSmallToCoverACentre", {10.6f, 10.6f, 0.1f, 0.1f}},
                      NothingCase{"EmptyImage", {0, 0, 4, 4}, 0}, NothingCase{"ThreeBytePixels", {0, 0, 4, 4}, 8, 3}),
    testing::NameOfCase());

// Repeated draws: each scenario's pixels must equal drawing everything each time.
class RepeatedDrawTest : public ::testing::Test {
 protected:
  // The 32 x 32 image at scale 4 covers the 128 x 128 target exactly, so a full draw writes 128
  // rows.
  static constexpr Placement kCanvasPlacement{0, 0, 4, 4};

  // The reference redraws everything each time, while the compositor may leave rows out. Equal
  // bytes afterwards show that the rows left out needed no writing. Draws meant to be compared
  // must go through here, or the two targets drift apart.
  void DrawBoth(const Pixmap& image, const Placement& at = kCanvasPlacement, const DrawTint& color = {}) {
    compositor_.Draw(target_.View(), image, at, color);
    ReferenceDraw(expected_, image, at, color);
  }

  Pixmap image_ = PatternImage(32, 32);
  Target target_{128, 128, kXrgb8888};
  // Copies target_, so it must be declared after it: members are initialised in the order of their
  // declaration.
  Target expected_{target_};
  FrameCompositor compositor_;
};

TEST_F(RepeatedDrawTest, UnchangedImageWritesNothing) {
  DrawBoth(image_);
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  DrawBoth(image_);
  // The count is that of the latest draw, not a running total.
  EXPECT_EQ(compositor_.RowsWritten(), 0);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

TEST_F(RepeatedDrawTest, OneChangedTexelRewritesOnlyItsRows) {
  DrawBoth(image_);
  image_.WritePixel(9, 5, 0xFF123456);
  DrawBoth(image_);
  // Texel row 5 at scale 4 covers target rows 20 to 23.
  EXPECT_EQ(compositor_.RowsWritten(), 4);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

TEST_F(RepeatedDrawTest, TexelTurnedTransparentKeepsWhatWasDrawnUnderIt) {
  image_ = OpaqueImage(32, 32);
  DrawBoth(image_);
  // The two texels lie in the last and the first image row, so rows 124 to 127 and 0 to 3 are
  // rewritten, eight in all. Both alphas are below 0x80, so the white must not show and the
  // earlier colours stay.
  image_.WritePixel(0, 31, 0x00FFFFFF);
  image_.WritePixel(31, 0, 0x7FFFFFFF);
  DrawBoth(image_);
  EXPECT_EQ(compositor_.RowsWritten(), 8);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

TEST_F(RepeatedDrawTest, OtherPlacementOrColorRewritesEverything) {
  DrawBoth(image_);
  // Moved right by one pixel, the image no longer reaches column 0, which keeps its pixels from
  // the first draw in both targets.
  DrawBoth(image_, {1, 0, 4, 4});
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  // A single step in one channel of the tint is enough to call for a full draw.
  DrawBoth(image_, {1, 0, 4, 4}, DrawTint{255, 254, 255});
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

TEST_F(RepeatedDrawTest, DrawInBetweenRewritesEverything) {
  DrawBoth(image_);
  const Pixmap other = OpaqueImage(10, 10);
  // Covers columns 30 to 59 and rows 40 to 69 of the first image. That image has not changed since
  // its own draw, so comparing texels alone would leave the other one showing.
  DrawBoth(other, {30, 40, 3, 3});
  DrawBoth(image_);
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

TEST_F(RepeatedDrawTest, ForgottenTargetOrAnotherTargetIsRewritten) {
  DrawBoth(image_);
  compositor_.Forget();
  DrawBoth(image_);
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  Target second(128, 128, kXrgb8888);
  // Same size, format, image and placement as before, but other memory. It is drawn without
  // DrawBoth, which would draw into target_; the last check then shows that target_ was left
  // alone.
  compositor_.Draw(second.View(), image_, kCanvasPlacement, DrawTint{});
  EXPECT_EQ(compositor_.RowsWritten(), 128);
  EXPECT_EQ(target_.Bytes(), expected_.Bytes());
}

}  // namespace
}  // namespace pigmora
