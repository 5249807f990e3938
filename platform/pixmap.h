// A block of pixels in memory that owns its bytes, read and written one pixel at a time as packed
// ARGB values (alpha in bits 24-31, red 16-23, green 8-15, blue 0-7), whatever the layout in
// memory. The formats and the view of pixels owned elsewhere are in platform/pixel_view.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "pixel_view.h"

namespace pigmora {

class Pixmap {
 public:
  // pitch = width * bytes per pixel, rounded up to a multiple of `alignment` (values below 1
  // count as 1); capacity = pitch * height. Negative sizes count as 0; a pitch beyond the int
  // range throws std::length_error. Pixels start as zero.
  Pixmap(int width, int height, int format, int alignment);

  // The same buffer for a caller that writes every pixel before reading any: only the row
  // padding starts as zero, and the pixels are not filled first only to be overwritten.
  static Pixmap ForOverwrite(int width, int height, int format, int alignment);

  // A moved-from buffer is left empty (0 x 0, its format kept), so that its size never claims
  // pixels it no longer owns.
  Pixmap(Pixmap&& other) noexcept;
  Pixmap& operator=(Pixmap&& other) noexcept;
  Pixmap(const Pixmap&) = default;
  Pixmap& operator=(const Pixmap&) = default;
  ~Pixmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }  // bytes from the start of one row to the next
  int Format() const { return format_; }
  std::size_t Capacity() const { return bytes_.size(); }  // pitch * height, in bytes

  std::uint8_t* Data() { return bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.data(); }

  // A view of these pixels, valid while the buffer lives and is not moved from or assigned to.
  PixelView View() { return {Data(), width_, height_, pitch_, format_}; }
  ConstPixelView View() const { return {Data(), width_, height_, pitch_, format_}; }

  // Coordinates are not checked: 0 <= x < Width(), 0 <= y < Height().
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t argb);
  // Writes `argb` to every pixel as WritePixel does; row padding is left alone.
  void Clear(std::uint32_t argb);

 private:
  // Leaves the bytes it adds to a vector uninitialised where value-initialising would zero them.
  template <class T>
  struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = DefaultInitAllocator<U>;
    };
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
      if constexpr (sizeof...(Args) == 0) {
        ::new (static_cast<void*>(place)) U;
      } else {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
      }
    }
  };

  Pixmap(int width, int height, int format, int alignment, bool zeroPixels);

  int width_;
  int height_;
  int format_;
  int pitch_;
  std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>> bytes_;
};

}  // namespace pigmora
