// Colour differences: how far apart two colours look, as one float, and for every colour of a
// buffer the nearest colour of a palette.
//
//   DeltaE76    CIE 1976: the Euclidean distance of two L*a*b* colours.
//   DeltaE94    CIE 1994 with the graphic-arts weights (kL = kC = kH = 1, K1 = 0.045,
//               K2 = 0.015): sqrt(dL^2 + (dC/SC)^2 + dH^2/SH^2), SC = 1 + K1 C1, SH = 1 + K2 C1,
//               dH^2 = da^2 + db^2 - dC^2 (taken as 0 where rounding leaves it below 0). C1 is the
//               chroma of the first colour, the reference, so it is not symmetric.
//   DeltaE2000  CIEDE2000 with kL = kC = kH = 1, as written out by Sharma, Wu and Dalal (2005),
//               and symmetric bit for bit: DeltaE2000(x, y) == DeltaE2000(y, x) (a NaN, which
//               only NaN or infinite components give, may change sign). It reproduces
//               the 34 pairs of their test data to four decimals, and avoids the usual mistakes:
//               - hue difference and mean hue: whether |h1' - h2'| exceeds 180 degrees (and so
//                 whether the difference and the mean go round the other way) is decided from
//                 the vectors (a1', b1) and (a2', b2) themselves, by which half-plane each lies
//                 in and the sign of their cross product, all exact, not from rounded angles.
//                 Opposite hues (exactly 180 degrees apart) take the unwrapped branch, as the
//                 formula's "<= 180" says, whatever rounding does to the angles;
//               - a colour of chroma 0 has hue 0, the hue difference is 0, and the mean hue is
//                 the sum h1' + h2' (the other colour's hue), not half of it;
//               - the mean hue lies in 0..360 before the exponential of the rotation term sees it.
//   DeltaEOK    the Euclidean distance of two OKLab colours, unscaled (L in 0..1), as CSS Color
//               4 uses it: the same formula as DeltaE76 on another model.
//
// Numbers: components are 32-bit floats, constants are the nearest floats (0.17 is 0.17f), and
// each step runs in double and is rounded to float where its value is stored: in DeltaE76/OK
// only the result; in DeltaE94 the chromas C1, C2, the weights SC, SH and the result; in
// DeltaE2000 the chromas C1, C2, their mean, G, a1', a2', C1', C2', dL', dC', dH', the means L'
// and C', T, RC, SL, SC, SH, RT and the result. Hue angles (h1', h2', dh', the mean hue and the
// rotation angle) stay in double.
//
// The same bits on every platform: the sine, cosine, arctangent and exponential of DeltaE2000
// are the library's own, evaluated with +, -, *, / and square roots alone (which IEEE 754 rounds
// correctly everywhere), not the C library's, whose last bit may differ between x86-64, aarch64
// and WebAssembly; the seventh powers are products. NaN and infinite inputs give a NaN or an
// infinity, with the same bits in every form.
#pragma once

#include <cstdint>
#include <span>

#include "conversion_list.h"
#include "types.h"

namespace pigmora {

float DeltaE76(const ColorTriple& lab1, const ColorTriple& lab2);
float DeltaE94(const ColorTriple& reference, const ColorTriple& sample);
float DeltaE2000(const ColorTriple& lab1, const ColorTriple& lab2);
float DeltaEOK(const ColorTriple& oklab1, const ColorTriple& oklab2);

// Span forms, bit for bit the single results, for every difference of the list
// (PIGMORA_COLOR_DIFFERENCES in conversion_list.h):
//   X(first, second, out)  out[i] = X(first[i], second[i]);
//   X(color, second, out)  out[i] = X(color, second[i]), one colour against a buffer;
//   NearestX(colors, palette, out)
//                          out[i] = the index j of the palette colour with the least
//                          X(colors[i], palette[j]), the lowest such j on a tie. NaN
//                          differences lose to every number; a colour whose differences are all
//                          NaN gets 0.
// The inputs may overlap each other. Throw std::invalid_argument, writing nothing, when the
// sizes differ (out against the colours, first against second), when `out` overlaps an input,
// or when a nearest search has colours but an empty palette or a palette of 2^32 colours or more.
#define PIGMORA_DECLARE_DIFFERENCE_SPANS(name, ...)                                                         \
  void name(std::span<const ColorTriple> first, std::span<const ColorTriple> second, std::span<float> out); \
  void name(const ColorTriple& color, std::span<const ColorTriple> second, std::span<float> out);           \
  void Nearest##name(std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,             \
                     std::span<std::uint32_t> out);
PIGMORA_COLOR_DIFFERENCES(PIGMORA_DECLARE_DIFFERENCE_SPANS)
#undef PIGMORA_DECLARE_DIFFERENCE_SPANS

}  // namespace pigmora
