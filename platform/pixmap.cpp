#include "platform/pixmap.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pigmora {
namespace {

struct Argb {
  std::uint32_t a, r, g, b;
};

Argb Unpack(std::uint32_t argb) {
  return {argb >> 24, (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
}

std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint8_t Byte(std::uint32_t value) {
  return static_cast<std::uint8_t>(value);
}

}  // namespace

int BytesPerPixel(int format) {
  switch (format) {
    case Grey8:
    case Alpha8: return 1;
    case BGR24:
    case RGB24: return 3;
    case BGRA32:
    case RGBA32: return 4;
    default: return 0;
  }
}

Pixmap::Pixmap(int width, int height, int format, int alignment) : Pixmap(width, height, format, alignment, true) {}

Pixmap Pixmap::ForOverwrite(int width, int height, int format, int alignment) {
  return Pixmap(width, height, format, alignment, false);
}

Pixmap::Pixmap(int width, int height, int format, int alignment, bool zeroPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), pitch_(0) {
  const long long align = std::max(alignment, 1);
  const long long rowBytes = static_cast<long long>(width_) * BytesPerPixel(format);
  const long long pitch = (rowBytes + align - 1) / align * align;
  if (pitch > std::numeric_limits<int>::max()) throw std::length_error("pixmap row too large");
  pitch_ = static_cast<int>(pitch);
  const std::size_t capacity = static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_);
  if (zeroPixels) {
    bytes_.assign(capacity, 0);
    return;
  }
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
  other.bytes_.clear();
}

Pixmap& Pixmap::operator=(Pixmap&& other) noexcept {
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
  const int bytesPerPixel = BytesPerPixel(format_);
  if (bytesPerPixel == 0) return 0;
  const std::uint8_t* p =
      bytes_.data() + static_cast<std::ptrdiff_t>(y) * pitch_ + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  switch (format_) {
    case Grey8: return Pack(255, p[0], p[0], p[0]);
    case Alpha8: return Pack(p[0], 255, 255, 255);
    case BGR24: return Pack(255, p[2], p[1], p[0]);
    case RGB24: return Pack(255, p[0], p[1], p[2]);
    case BGRA32: return Pack(p[3], p[2], p[1], p[0]);
    default: return Pack(p[3], p[0], p[1], p[2]);  // RGBA32
  }
}

void Pixmap::WritePixel(int x, int y, std::uint32_t argb) {
  const int bytesPerPixel = BytesPerPixel(format_);
  if (bytesPerPixel == 0) return;
  std::uint8_t* p =
      bytes_.data() + static_cast<std::ptrdiff_t>(y) * pitch_ + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  const Argb c = Unpack(argb);
  switch (format_) {
    case Grey8: p[0] = Byte((c.r + c.g + c.b) / 3); break;
    case Alpha8: p[0] = Byte(c.a); break;
    case BGR24: p[0] = Byte(c.b), p[1] = Byte(c.g), p[2] = Byte(c.r); break;
    case RGB24: p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b); break;
    case BGRA32: p[0] = Byte(c.b), p[1] = Byte(c.g), p[2] = Byte(c.r), p[3] = Byte(c.a); break;
    default: p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a); break;  // RGBA32
  }
}

void Pixmap::Clear(std::uint32_t argb) {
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
