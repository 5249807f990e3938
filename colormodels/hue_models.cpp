#include "colormodels/hue_models.h"

#include <cmath>
#include <cstdint>

#include "colormodels/color_constants.h"
#include "colormodels/internal/channel_extremes.h"
#include "platform/saturating_cast.h"

namespace pigmora {

namespace {

double Luma(float red, float green, float blue) {
  return static_cast<double>(kLumaRed) * red + static_cast<double>(kLumaGreen) * green +
         static_cast<double>(kLumaBlue) * blue;
}

// The chroma-only colour of HCY: h6 in [k, k+1) selects sector k, and 6 itself belongs to the
// last sector (where X = 0, so hue 1 is red again). NaN and any h6 outside 0..6 give none.
ColorTriple ChromaOnlyColor(float h6, float chroma, float x) {
  if (h6 >= 0.0f && h6 < 1.0f) return {chroma, x, 0.0f};
  if (h6 >= 1.0f && h6 < 2.0f) return {x, chroma, 0.0f};
  if (h6 >= 2.0f && h6 < 3.0f) return {0.0f, chroma, x};
  if (h6 >= 3.0f && h6 < 4.0f) return {0.0f, x, chroma};
  if (h6 >= 4.0f && h6 < 5.0f) return {x, 0.0f, chroma};
  if (h6 >= 5.0f && h6 <= 6.0f) return {chroma, 0.0f, x};
  return {0.0f, 0.0f, 0.0f};
}

}  // namespace

ColorTriple RGBToHSV(const ColorTriple& rgb) {
  const float max = LargestChannel(rgb);
  const float min = SmallestChannel(rgb);
  const float d = static_cast<float>(static_cast<double>(max) - static_cast<double>(min));
  const float saturation = max != 0.0f ? static_cast<float>(static_cast<double>(d) / static_cast<double>(max)) : 0.0f;
  const float hue = max == min ? 0.0f : SixSectorHue(rgb, max, d);
  return {hue, saturation, max};
}

ColorTriple HSVToRGB(const ColorTriple& hsv) {
  const double saturation = hsv[1];
  const float value = hsv[2];
  const float h6 = static_cast<float>(static_cast<double>(hsv[0]) * 6.0);
  const std::int32_t sector = SaturatingTruncate(h6);
  // While i is h6's own truncation, h6 - i is its exact fractional part; beyond the int32
  // range i saturates and f takes up the rest.
  const float f = static_cast<float>(static_cast<double>(h6) - sector);
  const double fraction = f;
  const double v = value;
  const float p = static_cast<float>(v * (1.0 - saturation));
  const float q = static_cast<float>(v * (1.0 - fraction * saturation));
  const float t = static_cast<float>(v * (1.0 - (1.0 - fraction) * saturation));
  // C++ % truncates, so the remainder takes the sign of the sector: hues below 0 can land on
  // a negative k, which gives black.
  switch (sector % 6) {
    case 0: return {value, t, p};
    case 1: return {q, value, p};
    case 2: return {p, value, t};
    case 3: return {p, q, value};
    case 4: return {t, p, value};
    case 5: return {value, p, q};
    default: return {0.0f, 0.0f, 0.0f};
  }
}

ColorTriple RGBToHCY(const ColorTriple& rgb) {
  const float max = LargestChannel(rgb);
  const float min = SmallestChannel(rgb);
  const float chroma = static_cast<float>(static_cast<double>(max) - static_cast<double>(min));
  const float hue = chroma == 0.0f ? 0.0f : SixSectorHue(rgb, max, chroma);
  return {hue, chroma, static_cast<float>(Luma(rgb[0], rgb[1], rgb[2]))};
}

ColorTriple HCYToRGB(const ColorTriple& hcy) {
  const float chroma = hcy[1];
  const double luma = hcy[2];
  const float h6 = static_cast<float>(static_cast<double>(hcy[0]) * 6.0);
  // fmod keeps the sign of h6; the tent 1 - |h6 mod 2 - 1| is rounded to float before scaling.
  const float tent = static_cast<float>(1.0 - std::fabs(std::fmod(static_cast<double>(h6), 2.0) - 1.0));
  const float x = static_cast<float>(static_cast<double>(chroma) * static_cast<double>(tent));
  const ColorTriple pure = ChromaOnlyColor(h6, chroma, x);
  const float m = static_cast<float>(luma - Luma(pure[0], pure[1], pure[2]));
  const auto plusM = [m](float channel) { return static_cast<float>(static_cast<double>(channel) + m); };
  return {plusM(pure[0]), plusM(pure[1]), plusM(pure[2])};
}

}  // namespace pigmora
