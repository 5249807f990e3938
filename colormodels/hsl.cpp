/*
 * Converts one colour at a time between HSL and RGB. HSLToRGB derives the ramp's levels p and q,
 * then samples that ramp three times, a third of a turn apart; RGBToHSL works back from the
 * channel extremes and leaves the hue to SixSectorHue.
 */
#include "colormodels/hsl.h"

#include "colormodels/color_constants.h"
#include "colormodels/internal/channel_extremes.h"

namespace pigmora {

float HueToChannel(float p, float q, float t) {
  // One turn at most is added: t = -1.5 becomes -0.5, takes the first branch and lands 3(q - p)
  // below p.
  if (t < 0.0f) t = static_cast<float>(static_cast<double>(t) + 1.0);
  if (t > 1.0f) t = static_cast<float>(static_cast<double>(t) - 1.0);
  const double low = p;
  const double high = q;
  if (t < kOneSixth) return static_cast<float>(low + (high - low) * 6.0 * static_cast<double>(t));
  if (t < 0.5f) return q;
  if (t < kTwoThirds) {
    return static_cast<float>(low + (high - low) * (static_cast<double>(kTwoThirds) - static_cast<double>(t)) * 6.0);
  }
  return p;
}

ColorTriple HSLToRGB(const ColorTriple& hsl) {
  const float hue = hsl[0];
  const float saturation = hsl[1];
  const float lightness = hsl[2];
  if (saturation == 0.0f) return {lightness, lightness, lightness};  // grey whatever the hue
  const double s = saturation;
  const double l = lightness;
  // For s = 1, l = 0.75: q = 1.75 - 0.75 = 1 and p = 1.5 - 1 = 0.5.
  const float q = static_cast<float>(lightness < 0.5f ? l * (s + 1.0) : (l + s) - s * l);
  const float p = static_cast<float>(2.0 * l - static_cast<double>(q));
  const float redHue = static_cast<float>(static_cast<double>(hue) + static_cast<double>(kOneThird));
  const float blueHue = static_cast<float>(static_cast<double>(hue) - static_cast<double>(kOneThird));
  return {HueToChannel(p, q, redHue), HueToChannel(p, q, hue), HueToChannel(p, q, blueHue)};
}

ColorTriple RGBToHSL(const ColorTriple& rgb) {
  const float max = LargestChannel(rgb);
  const float min = SmallestChannel(rgb);
  const double high = max;
  const double low = min;
  const float lightness = static_cast<float>((high + low) / 2.0);
  // Returning here also keeps a zero spread from SixSectorHue, which divides by it.
  if (max == min) return {0.0f, 0.0f, lightness};  // a grey has no hue and no saturation
  const float d = static_cast<float>(high - low);
  const double spread = d;
  // Undoes the choice of q: channels 1 and 0.5 give lightness 0.75 and 0.5 / 0.5 = 1.
  const float saturation =
      static_cast<float>(lightness <= 0.5f ? spread / (high + low) : spread / ((2.0 - high) - low));
  return {SixSectorHue(rgb, max, d), saturation, lightness};
}

}  // namespace pigmora
