#include "colormodels/hsl.h"

#include "colormodels/batch.h"
#include "colormodels/channel_extremes.h"

namespace pigmora {

ColorTriple RGBToHSL(const ColorTriple& rgb) {
  const float max = LargestChannel(rgb);
  const float min = SmallestChannel(rgb);
  const double high = max;
  const double low = min;
  const float lightness = static_cast<float>((high + low) / 2.0);
  if (max == min) return {0.0f, 0.0f, lightness};  // a grey has no hue and no saturation
  const float d = static_cast<float>(high - low);
  const double spread = d;
  const float saturation =
      static_cast<float>(lightness <= 0.5f ? spread / (high + low) : spread / ((2.0 - high) - low));
  return {SixSectorHue(rgb, max, d), saturation, lightness};
}

void RGBToHSL(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<RGBToHSL>(kernels::ActiveKernels().RGBToHSL, in, out);
}
void HSLToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<HSLToRGB>(kernels::ActiveKernels().HSLToRGB, in, out);
}

}  // namespace pigmora
