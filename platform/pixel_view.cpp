// The one place that knows how each format lays a pixel out in memory; Pixmap reads and writes
// its pixels through a view of them.
#include "platform/pixel_view.h"

#include <stdexcept>

namespace pigmora {
namespace {

struct Argb {
  std::uint32_t a, r, g, b;
};

// Shifts and masks leave each channel in 0 to 255: 0x80FF4020 gives a 128, r 255, g 64, b 32.
Argb Unpack(std::uint32_t argb) {
  return {argb >> 24, (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
}

// Each channel must already be in 0 to 255: nothing is masked here, so a larger value would spill
// into the channel above.
std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint8_t LowByte(std::uint32_t value) {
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
    // The 0 also marks an unknown code for ReadPixel and WritePixel, and makes the row length 0 in
    // the view's constructor.
    default: return 0;
  }
}

template <class Byte>
BasicPixelView<Byte>::BasicPixelView(Byte* data, int width, int height, int pitch, int format)
    : data_(data), width_(width), height_(height), pitch_(pitch), format_(format) {
  if (width < 0 || height < 0 || pitch < 0) {
    throw std::invalid_argument("pixel view: width, height and pitch must not be negative");
  }
  // Widened before multiplying, as a large width times 4 could overflow int. Ten RGBA32 pixels
  // need 40 bytes, so a pitch of 39 throws and 40 passes.
  const long long rowBytes = static_cast<long long>(width) * BytesPerPixel(format);
  if (pitch < rowBytes) throw std::invalid_argument("pixel view: the pitch is shorter than a row of pixels");
  // Null is accepted when there are no bytes to show: zero width, zero height or an unknown
  // format.
  if (data == nullptr && rowBytes > 0 && height > 0) {
    throw std::invalid_argument("pixel view: no memory for its pixels");
  }
}

template <class Byte>
std::uint32_t BasicPixelView<Byte>::ReadPixel(int x, int y) const {
  const int bytesPerPixel = BytesPerPixel(format_);
  // Has to come before the switch, whose default case would read an unknown code as RGBA32, four
  // bytes per pixel.
  if (bytesPerPixel == 0) return 0;
  const std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  switch (format_) {
    case Grey8: return Pack(255, p[0], p[0], p[0]);
    case Alpha8: return Pack(p[0], 255, 255, 255);
    case BGR24: return Pack(255, p[2], p[1], p[0]);
    case RGB24: return Pack(255, p[0], p[1], p[2]);
    case BGRA32: return Pack(p[3], p[2], p[1], p[0]);
    default: return Pack(p[3], p[0], p[1], p[2]);  // RGBA32
  }
}

template <class Byte>
void BasicPixelView<Byte>::WritePixel(int x, int y, std::uint32_t argb) const requires(!std::is_const_v<Byte>) {
  const int bytesPerPixel = BytesPerPixel(format_);
  if (bytesPerPixel == 0) return;
  std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  const Argb c = Unpack(argb);
  switch (format_) {
    // The sum is at most 765, so the result fits a byte. The division drops the remainder: 10, 20
    // and 31 add up to 61 and store 20.
    case Grey8: p[0] = LowByte((c.r + c.g + c.b) / 3); break;
    case Alpha8: p[0] = LowByte(c.a); break;
    case BGR24: p[0] = LowByte(c.b), p[1] = LowByte(c.g), p[2] = LowByte(c.r); break;
    case RGB24: p[0] = LowByte(c.r), p[1] = LowByte(c.g), p[2] = LowByte(c.b); break;
    case BGRA32: p[0] = LowByte(c.b), p[1] = LowByte(c.g), p[2] = LowByte(c.r), p[3] = LowByte(c.a); break;
    default: p[0] = LowByte(c.r), p[1] = LowByte(c.g), p[2] = LowByte(c.b), p[3] = LowByte(c.a); break;  // RGBA32
  }
}

// The template bodies are in this source file, so both kinds are instantiated here for other files
// to link against. WritePixel is listed for writable bytes alone, as its requires clause rules out
// const ones.
template BasicPixelView<std::uint8_t>::BasicPixelView(std::uint8_t*, int, int, int, int);
template BasicPixelView<const std::uint8_t>::BasicPixelView(const std::uint8_t*, int, int, int, int);
template std::uint32_t BasicPixelView<std::uint8_t>::ReadPixel(int, int) const;
template std::uint32_t BasicPixelView<const std::uint8_t>::ReadPixel(int, int) const;
template void BasicPixelView<std::uint8_t>::WritePixel(int, int, std::uint32_t) const;

}  // namespace pigmora
