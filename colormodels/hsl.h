// HSL: hue, saturation, lightness, each 0..1. Hue is a fraction of a turn: 0 red, 1/6 yellow,
// 1/3 green, 1/2 cyan, 2/3 blue, 5/6 magenta, 1 red again.
//
//   RGB -> HSL: L = (max + min)/2; S = d/(max + min) for L <= 0.5, else d/((2 - max) - min),
//               d = max - min; hue from the six sectors (see SixSectorHue).
//   HSL -> RGB: q = L(S + 1) for L < 0.5, else (L + S) - SL; p = 2L - q; each channel is
//               HueToChannel(p, q, t) at t = H + 1/3, H and H - 1/3.
//
// Every formula is evaluated in double and rounded to float where its value is assigned; the
// constants 1/6, 1/3 and 2/3 are the nearest floats (0.16666667, 0.33333334, 0.6666667). That
// is visible: H = 0.5 puts blue at t = 0.5 - 0.33333334 = 0.16666666, just below 1/6, so
// HSLToRGB(0.5, 1, 0.5) has blue 0.99999994, not 1.
//
// Nothing is validated or clamped. Channels outside 0..1 can make a divisor zero in RGBToHSL;
// the infinity or NaN passes into the result.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

// One RGB channel from the HSL ramp: t is brought into 0..1 by adding 1 once if below 0, then
// subtracting 1 once if above 1 (0 and 1 themselves stay), then the ramp rises over the first
// sixth, holds q to one half, falls by 2/3 and holds p after.
float HueToChannel(float p, float q, float t);

ColorTriple HSLToRGB(const ColorTriple& hsl);
ColorTriple RGBToHSL(const ColorTriple& rgb);

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToHSL(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HSLToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
