/*
 * Copies one image into a memory back buffer, pixel by pixel, without touching rows that would
 * come out the same. A draw first maps destination columns and rows to texels, then walks down the
 * target, packing a source row into the target's format when the row index changes and storing
 * that packed row in each destination row that shows it. The mapping and the packed row live in
 * members that the later steps read, so the steps depend on their order. At the end the image's
 * bytes are kept, and the next draw compares against them.
 */
#include "platform/frame_compositor.h"

#include <cmath>
#include <cstring>

namespace pigmora {
namespace {

constexpr std::uint32_t kHalfAlpha = 0x80;

// An infinite scale would pass a plain greater-than-zero test and give a quotient of zero
// everywhere, stretching texel 0 over the whole target.
bool Finite(const Placement& placement) {
  return std::isfinite(placement.x) && std::isfinite(placement.y) && std::isfinite(placement.scaleX) &&
         std::isfinite(placement.scaleY);
}

// Holds the preconditions of the later steps: TexelAt divides by the scale, and StoreRow knows
// only 2-byte and 4-byte pixels.
bool Drawable(const DrawTarget& target, const Pixmap& image, const Placement& placement) {
  const int bytes = target.format.bytesPerPixel;
  return target.pixels != nullptr && (bytes == 2 || bytes == 4) && target.width > 0 && target.height > 0 &&
         image.Width() > 0 && image.Height() > 0 && Finite(placement) && placement.scaleX > 0 && placement.scaleY > 0;
}

// The texel (0 .. size - 1) that destination pixel `pixel` shows, or -1 when the pixel's centre
// lies outside the drawn extent. Only values already known to be in 0 .. size - 1 are
// converted, so neither NaN nor an out-of-range value ever reaches the conversion.
int TexelAt(int pixel, float origin, float scale, int size) {
  // At origin 0 and scale 4, pixel 5 gives 5.5 / 4 = 1.375, so texel 1.
  const double texel = (pixel + 0.5 - static_cast<double>(origin)) / static_cast<double>(scale);
  if (!(texel >= 0.0 && texel < size)) return -1;
  return static_cast<int>(texel);  // non-negative: truncation is the floor
}

// A texel (packed ARGB) in the target's format, multiplied by the drawing colour.
std::uint32_t ToTarget(std::uint32_t argb, const TargetFormat& format, const DrawTint& color) {
  const std::uint32_t red = Modulate((argb >> 16) & 0xFFu, color.red);
  const std::uint32_t green = Modulate((argb >> 8) & 0xFFu, color.green);
  const std::uint32_t blue = Modulate(argb & 0xFFu, color.blue);
  // With a loss of 3 and a shift of 11, red 200 becomes 200 >> 3 = 25, then 25 << 11 = 0xC800.
  return (red >> format.redLoss) << format.redShift | (green >> format.greenLoss) << format.greenShift |
         (blue >> format.blueLoss) << format.blueShift | format.alphaMask;
}

// One image row as packed ARGB. Images are kept as RGBA32, read here without a call per texel.
void ReadRow(const Pixmap& image, int row, std::uint32_t* argb) {
  const int width = image.Width();
  // The slower path must yield the same packed order, since PackRow takes alpha from the top byte.
  if (image.Format() != RGBA32) {
    for (int x = 0; x < width; ++x) argb[x] = image.ReadPixel(x, row);
    return;
  }
  const std::uint8_t* texel = image.Data() + static_cast<std::ptrdiff_t>(row) * image.Pitch();
  for (int x = 0; x < width; ++x, texel += 4) {
    // Bytes 10 20 30 FF (hex) become FF102030.
    argb[x] = static_cast<std::uint32_t>(texel[3]) << 24 | static_cast<std::uint32_t>(texel[0]) << 16 |
              static_cast<std::uint32_t>(texel[1]) << 8 | texel[2];
  }
}

}  // namespace

void FrameCompositor::Draw(const DrawTarget& target, const Pixmap& image, const Placement& placement,
                           const DrawTint& color) {
  rowsWritten_ = 0;
  // Leaving here keeps the record of the last draw, which still holds because no pixel was
  // written.
  if (!Drawable(target, image, placement) || !Cover(target, image, placement)) return;
  const bool repeat = RepeatsLastDraw(target, image, placement, color);
  int packedFor = -1;
  bool write = false;
  for (int y = 0; y < target.height; ++y) {
    const int row = sourceRow_[static_cast<std::size_t>(y)];
    if (row < 0) continue;
    // The scale is positive, so equal source rows are adjacent: at scale 4 one packing serves up
    // to four destination rows.
    if (row != packedFor) {
      packedFor = row;
      // RowChanged may run only for a repeat; otherwise the stored bytes can have another layout.
      write = !repeat || RowChanged(image, row);
      if (write) PackRow(image, row, target.format, color);
    }
    if (!write) continue;
    StoreRow(target, y);
    ++rowsWritten_;
  }
  // Must follow the loop, which still compares against the previous draw's bytes.
  Remember(target, image, placement, color);
}

// Finds the texel of every covered destination column and row. False when none is covered.
bool FrameCompositor::Cover(const DrawTarget& target, const Pixmap& image, const Placement& placement) {
  sourceColumn_.clear();
  firstColumn_ = -1;
  for (int x = 0; x < target.width; ++x) {
    const int column = TexelAt(x, placement.x, placement.scaleX, image.Width());
    if (column < 0) continue;
    // Covered columns have no gaps, so entry i belongs to destination column firstColumn_ + i. Two
    // texels at x = 2 and scale 4 cover columns 2 to 9, giving 0 0 0 0 1 1 1 1.
    if (firstColumn_ < 0) firstColumn_ = x;
    sourceColumn_.push_back(column);
  }
  sourceRow_.resize(static_cast<std::size_t>(target.height));
  bool anyRow = false;
  for (int y = 0; y < target.height; ++y) {
    const int row = TexelAt(y, placement.y, placement.scaleY, image.Height());
    sourceRow_[static_cast<std::size_t>(y)] = row;
    anyRow = anyRow || row >= 0;
  }
  return anyRow && !sourceColumn_.empty();
}

// Image identity is not compared: another image of the same layout counts as a repeat, and its
// differing rows are found by their bytes.
bool FrameCompositor::RepeatsLastDraw(const DrawTarget& target, const Pixmap& image, const Placement& placement,
                                      const DrawTint& color) const {
  return last_.valid && last_.target == target && last_.placement == placement && last_.color == color &&
         last_.width == image.Width() && last_.height == image.Height() && last_.format == image.Format() &&
         last_.pitch == image.Pitch();
}

// Compares pixel bytes only, leaving out padding at the row's end. One offset serves both buffers
// because a repeat has the same pitch.
bool FrameCompositor::RowChanged(const Pixmap& image, int row) const {
  const auto offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(image.Pitch());
  const auto bytes = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(BytesPerPixel(image.Format()));
  return std::memcmp(image.Data() + offset, last_.bytes.data() + offset, bytes) != 0;
}

// Builds the destination row from texel row `row`: each texel converted once, then repeated
// over the columns that show it. Plain loops over local arrays, which the compiler vectorises.
void FrameCompositor::PackRow(const Pixmap& image, int row, const TargetFormat& format, const DrawTint& color) {
  const auto width = static_cast<std::size_t>(image.Width());
  texels_.resize(width);
  texelShown_.resize(width);
  std::uint32_t* const texels = texels_.data();
  std::uint8_t* const shown = texelShown_.data();
  ReadRow(image, row, texels);
  std::uint32_t hidden = 0;
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint32_t argb = texels[x];
    // Alpha has to be read before ToTarget overwrites the texel below; 127 is hidden, 128 shown.
    const std::uint32_t visible = (argb >> 24) >= kHalfAlpha ? 1 : 0;
    shown[x] = static_cast<std::uint8_t>(visible);
    hidden |= visible ^ 1;
    texels[x] = ToTarget(argb, format, color);
  }
  const std::size_t columns = sourceColumn_.size();
  const int* const source = sourceColumn_.data();
  packedRow_.resize(columns);
  std::uint32_t* const packed = packedRow_.data();
  for (std::size_t i = 0; i < columns; ++i) packed[i] = texels[source[i]];
  // Judged over the whole image row, so a masked texel clipped off the target also clears the
  // flag.
  rowFullyShown_ = hidden == 0;
  if (rowFullyShown_) return;
  shownRow_.resize(columns);
  std::uint8_t* const shownRow = shownRow_.data();
  for (std::size_t i = 0; i < columns; ++i) shownRow[i] = shown[source[i]];
}

void FrameCompositor::StoreRow(const DrawTarget& target, int y) const {
  const auto bytes = static_cast<std::size_t>(target.format.bytesPerPixel);
  // Signed arithmetic, so a negative pitch would step backwards correctly.
  std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch +
                      static_cast<std::ptrdiff_t>(firstColumn_) * target.format.bytesPerPixel;
  if (rowFullyShown_ && bytes == sizeof(std::uint32_t)) {
    std::memcpy(out, packedRow_.data(), packedRow_.size() * sizeof(std::uint32_t));
    return;
  }
  for (std::size_t i = 0; i < packedRow_.size(); ++i, out += bytes) {
    if (shownRow_[i] == 0) continue;
    if (bytes == sizeof(std::uint32_t)) {
      std::memcpy(out, &packedRow_[i], sizeof(std::uint32_t));
    } else {
      const auto pixel = static_cast<std::uint16_t>(packedRow_[i]);
      std::memcpy(out, &pixel, sizeof(pixel));
    }
  }
}

void FrameCompositor::Remember(const DrawTarget& target, const Pixmap& image, const Placement& placement,
                               const DrawTint& color) {
  last_.valid = true;
  last_.target = target;
  last_.placement = placement;
  last_.color = color;
  last_.width = image.Width();
  last_.height = image.Height();
  last_.format = image.Format();
  last_.pitch = image.Pitch();
  // Copies the whole buffer, padding included, so that rows keep their offsets; assign reuses the
  // vector's storage when it is large enough.
  last_.bytes.assign(image.Data(), image.Data() + image.Capacity());
}

}  // namespace pigmora
