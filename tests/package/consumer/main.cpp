// Uses the installed headers and libraries: an inline colour conversion, one compiled into the
// library, the corrector, and the parallel forms of both. Exits 0 when every result is the
// documented one.
#include <pigmora/colormodels/colormodels.h>
#include <pigmora/corrector/colorcorrector.h>
#include <pigmora/parallel/colormodels.h>
#include <pigmora/parallel/corrector.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

bool Check(const char* what, std::uint32_t actual, std::uint32_t expected) {
  if (actual == expected) return true;
  std::printf("%s: got 0x%08X, expected 0x%08X\n", what, static_cast<unsigned>(actual),
              static_cast<unsigned>(expected));
  return false;
}

}  // namespace

int main() {
  bool ok = true;
  // Pure green in HSL converts exactly; the grid renderer ORs in an opaque alpha the same way.
  const std::uint32_t green = pigmora::RGBToPacked(pigmora::HSLToRGB({1.0f / 3.0f, 1.0f, 0.5f})) | 0xFF000000u;
  ok &= Check("HSLToRGB + RGBToPacked", green, 0xFF00FF00u);
  ok &= Check("RGBToHSL round trip", pigmora::RGBToPacked(pigmora::HSLToRGB(pigmora::RGBToHSL({1.0f, 0.0f, 0.0f}))),
              0x00FF0000u);

  // Levels running from 1 down to 0 invert each channel; alpha passes through.
  pigmora::colorcorrector invert;
  invert.minr = invert.ming = invert.minb = 1.0f;
  invert.maxr = invert.maxg = invert.maxb = 0.0f;
  ok &= Check("inverting corrector", invert.CorrectPixel(green), 0xFFFF00FFu);

  pigmora::Pixmap pixmap(2, 1, pigmora::RGBA32, 4);
  pixmap.Clear(green);
  invert.CorrectPixmap(pixmap);
  ok &= Check("corrected pixmap", pixmap.ReadPixel(1, 0), 0xFFFF00FFu);

  // Enough colours and pixels to be split over the cores.
  const std::vector<pigmora::ColorTriple> hsl(100000, pigmora::ColorTriple{1.0f / 3.0f, 1.0f, 0.5f});
  std::vector<pigmora::ColorTriple> rgb(hsl.size());
  pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);
  ok &= Check("parallel HSLToRGB", pigmora::RGBToPacked(rgb.back()), 0x0000FF00u);
  pigmora::Pixmap image(512, 512, pigmora::RGBA32, 4);
  image.Clear(green);
  pigmora::CorrectPixmap(pigmora::parallel, invert, image);
  ok &= Check("parallel corrected pixmap", image.ReadPixel(511, 511), 0xFFFF00FFu);

  if (ok) std::printf("consumer: all results as documented\n");
  return ok ? 0 : 1;
}
