// Pixels in memory that someone else owns (an image decoder's buffer, a numpy array, a locked
// texture), read and written one pixel at a time as packed ARGB values (alpha in bits 24-31, red
// 16-23, green 8-15, blue 0-7), whatever the layout in memory. A Pixmap hands out a view of its
// own pixels; the corrector corrects any view in place (corrector/colorcorrector.h).
//
//   pigmora::PixelView pixels(data, width, height, pitch, pigmora::RGBA32);
//   corrector.CorrectPixels(pixels);
//
// A view is a pointer and four numbers, copied freely; it never allocates or frees, and must
// not outlive the memory it shows. ConstPixelView shows pixels it may only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pigmora {

// Memory layouts, by their format code. Any other code is accepted: such pixels read 0 and
// store nothing.
enum PixelFormat : int {
  Grey8 = 1,   // grey g; reads as (255, g, g, g), stores (r + g + b) / 3
  Alpha8 = 2,  // alpha a; reads as (a, 255, 255, 255), stores the alpha alone
  BGR24 = 3,   // blue, green, red; reads alpha 255, drops alpha on writing
  RGB24 = 4,   // red, green, blue; reads alpha 255, drops alpha on writing
  BGRA32 = 5,  // blue, green, red, alpha
  RGBA32 = 6,  // red, green, blue, alpha
};

// Bytes one pixel of `format` occupies: 1, 3 or 4, and 0 for an unknown code.
int BytesPerPixel(int format);

// Pixel (x, y) starts at byte y * pitch + x * BytesPerPixel(format) from `data`; the bytes after
// the last pixel of a row, up to the pitch, are never touched.
template <class Byte>
class BasicPixelView {
  static_assert(std::is_same_v<std::remove_const_t<Byte>, std::uint8_t>, "a view shows bytes");

 public:
  // Throws std::invalid_argument when the width, height or pitch is negative, when the pitch is
  // shorter than a row of pixels (rows would share bytes), or when `data` is null while the view
  // shows any pixel bytes.
  BasicPixelView(Byte* data, int width, int height, int pitch, int format);

  // A view of writable pixels is also one of readable pixels.
  template <class Writable>
  requires(std::is_const_v<Byte>&& std::is_same_v<Writable, std::uint8_t>)
      BasicPixelView(const BasicPixelView<Writable>& view)  // NOLINT(google-explicit-constructor)
      : BasicPixelView(view.Data(), view.Width(), view.Height(), view.Pitch(), view.Format()) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }  // bytes from the start of one row to the next
  int Format() const { return format_; }
  Byte* Data() const { return data_; }
  Byte* Row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * pitch_; }

  // Coordinates are not checked: 0 <= x < Width(), 0 <= y < Height().
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t argb) const requires(!std::is_const_v<Byte>);

 private:
  Byte* data_;
  int width_;
  int height_;
  int pitch_;
  int format_;
};

// Both kinds are compiled into the library (platform/pixel_view.cpp); there are no others.
using PixelView = BasicPixelView<std::uint8_t>;
using ConstPixelView = BasicPixelView<const std::uint8_t>;

}  // namespace pigmora
