/*
 * Sizes, fills, moves and clears an owned pixel buffer. The public constructor and ForOverwrite
 * share one private constructor, which differs only in whether the pixels are zeroed. Single
 * pixels go through a temporary view, so the byte order of each format stays out of this code.
 */
#include "platform/pixmap.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pigmora {

Pixmap::Pixmap(int width, int height, int format, int alignment) : Pixmap(width, height, format, alignment, true) {}

Pixmap Pixmap::ForOverwrite(int width, int height, int format, int alignment) {
  return Pixmap(width, height, format, alignment, false);
}

Pixmap::Pixmap(int width, int height, int format, int alignment, bool zeroPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), pitch_(0) {
  const long long align = std::max(alignment, 1);
  const long long rowBytes = static_cast<long long>(width_) * BytesPerPixel(format);
  // Rounds up to a multiple of the alignment: 5 RGB24 pixels take 15 bytes, and with alignment 4
  // that is (15 + 3) / 4 * 4 = 16, leaving one byte of padding.
  const long long pitch = (rowBytes + align - 1) / align * align;
  // Tested while still a long long, before the cast to int could lose the value.
  if (pitch > std::numeric_limits<int>::max()) throw std::length_error("pixmap row too large");
  pitch_ = static_cast<int>(pitch);
  const std::size_t capacity = static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_);
  if (zeroPixels) {
    bytes_.assign(capacity, 0);
    return;
  }
  // The vector's allocator default-initialises added bytes, so the pixels are indeterminate until
  // the caller writes them.
  bytes_.resize(capacity);  // left as they are, but for each row's padding
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = bytes_.data() + static_cast<std::ptrdiff_t>(y) * pitch_;
    std::fill(row + rowBytes, row + pitch_, std::uint8_t{0});
  }
}

Pixmap::Pixmap(Pixmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      format_(other.format_),
      pitch_(std::exchange(other.pitch_, 0)),
      bytes_(std::move(other.bytes_)) {
  // A moved-from vector is only promised to be valid, so clearing it makes Capacity() agree with
  // the zeroed size.
  other.bytes_.clear();
}

Pixmap& Pixmap::operator=(Pixmap&& other) noexcept {
  // On self-assignment the clear below would drop the pixels while the width and height stayed.
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    format_ = other.format_;
    pitch_ = std::exchange(other.pitch_, 0);
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

std::uint32_t Pixmap::ReadPixel(int x, int y) const {
  return View().ReadPixel(x, y);
}

void Pixmap::WritePixel(int x, int y, std::uint32_t argb) {
  View().WritePixel(x, y, argb);
}

void Pixmap::Clear(std::uint32_t argb) {
  // With a height of 0 there is no first row to write.
  if (BytesPerPixel(format_) == 0 || width_ == 0 || height_ == 0) return;
  for (int x = 0; x < width_; ++x) WritePixel(x, 0, argb);
  // Every pixel of a row holds the same bytes: copy the first row's pixels to the others,
  // leaving each row's padding alone.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(BytesPerPixel(format_));
  for (int y = 1; y < height_; ++y) {
    std::copy_n(bytes_.data(), rowBytes, bytes_.data() + static_cast<std::ptrdiff_t>(y) * pitch_);
  }
}

}  // namespace pigmora
