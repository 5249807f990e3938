// Pixel buffers of every format code (unknown ones included), sizes and alignments, driven by
// a sequence of writes, reads and clears and checked against a model of what each format
// keeps of a packed ARGB value.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/pixmap.h"

namespace pigmora {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// What reading a pixel gives back after writing `argb` to it.
std::uint32_t Kept(int format, std::uint32_t argb) {
  const std::uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  switch (format) {
    case Grey8: {
      const std::uint32_t grey = (r + g + b) / 3;
      return 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    case Alpha8: return a << 24 | 0x00FFFFFFu;
    case BGR24:
    case RGB24: return 0xFF000000u | (argb & 0x00FFFFFFu);
    case BGRA32:
    case RGBA32: return argb;
    default: return 0;
  }
}

}  // namespace
}  // namespace pigmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pigmora;
  fuzz::FuzzInput input(data, size);
  const int width = input.IntIn(-2, 40);
  const int height = input.IntIn(-2, 40);
  const int format = input.IntIn(-1, 8);
  const int alignment = input.IntIn(-4, 64);
  Pixmap pixmap(width, height, format, alignment);
  Require(pixmap.Width() >= 0 && pixmap.Height() >= 0 && pixmap.Format() == format);
  Require(pixmap.Pitch() >= pixmap.Width() * BytesPerPixel(format));
  Require(pixmap.Capacity() == static_cast<std::size_t>(pixmap.Pitch()) * static_cast<std::size_t>(pixmap.Height()));
  if (pixmap.Width() == 0 || pixmap.Height() == 0) {
    pixmap.Clear(input.Take<std::uint32_t>());
    return 0;
  }
  // A model of the pixels, and the padding bytes, which nothing may touch.
  std::vector<std::uint32_t> model(static_cast<std::size_t>(pixmap.Width() * pixmap.Height()), Kept(format, 0));
  const int rowBytes = pixmap.Width() * BytesPerPixel(format);
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int i = rowBytes; i < pixmap.Pitch(); ++i) pixmap.Data()[y * pixmap.Pitch() + i] = 0xA5;
  }
  while (!input.Empty()) {
    const int op = input.IntIn(0, 2);
    const std::uint32_t argb = input.Take<std::uint32_t>();
    if (op == 0) {
      pixmap.Clear(argb);
      for (auto& pixel : model) pixel = Kept(format, argb);
      continue;
    }
    const int x = input.IntIn(0, pixmap.Width() - 1);
    const int y = input.IntIn(0, pixmap.Height() - 1);
    auto& expected = model[static_cast<std::size_t>(y * pixmap.Width() + x)];
    if (op == 1) {
      pixmap.WritePixel(x, y, argb);
      expected = Kept(format, argb);
    }
    Require(pixmap.ReadPixel(x, y) == expected);
  }
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x)
      Require(pixmap.ReadPixel(x, y) == model[static_cast<std::size_t>(y * pixmap.Width() + x)]);
    for (int i = rowBytes; i < pixmap.Pitch(); ++i) Require(pixmap.Data()[y * pixmap.Pitch() + i] == 0xA5);
  }
  return 0;
}
