// HSV (hue, saturation, value) and HCY (hue, chroma, luma), the hue-based models beside HSL.
// Hue is a fraction of a turn in 0..1 as in HSL, taken from the same six-sector formula.
//
//   RGB -> HSV: V = max, S = d/max (0 when max = 0), d = max - min.
//   HSV -> RGB: h6 = 6H, i = h6 truncated, f = h6 - i; p = V(1 - S), q = V(1 - fS),
//               t = V(1 - (1 - f)S); the sector k = i rem 6 (sign of i) picks the channels,
//               and a negative k gives black. There is no grey special case: S = 0 makes
//               p = q = t = V, which shows only for k >= 0, so hues at or below -1/6 give
//               black unless i is a multiple of 6 (hue -1 gives grey again).
//   RGB -> HCY: ch = max - min, Y = 0.3r + 0.59g + 0.11b (weights sum to 1).
//   HCY -> RGB: h6 = 6H, X = ch(1 - |h6 mod 2 - 1|); the sector of h6 in 0..6 (6 included)
//               gives the chroma-only colour, any other h6 gives none; then the luma
//               difference m = Y - luma(R1, G1, B1) is added to each channel.
//
// Formulas are evaluated in double and rounded to float where their value is assigned
// (max, min, d, ch, h6, f, p, q, t, X, m and the results). Nothing is validated or clamped:
// a chroma and luma that no RGB colour has give channels outside 0..1.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

ColorTriple RGBToHSV(const ColorTriple& rgb);
ColorTriple HSVToRGB(const ColorTriple& hsv);
ColorTriple RGBToHCY(const ColorTriple& rgb);
ColorTriple HCYToRGB(const ColorTriple& hcy);

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToHSV(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HSVToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToHCY(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HCYToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
