// OKLab and its polar form OKLCh, from and to the library's (companded) sRGB, as CSS Color Module
// Level 4 uses them (oklab(), oklch()), OKLab being the transform its author published for linear
// sRGB:
//
//   RGB -> OKLab: each channel linearised by the sRGB curve (that of RGBToLinearRGB, extended to
//                 negative values by symmetry); the cone responses l, m, s by the matrix M1; their
//                 cube roots (real, so negative for a negative response); L, a, b by the matrix
//                 M2. The matrices are the published ones to ten decimals (color_constants.h).
//   OKLab -> RGB: the inverse of M2, each root cubed, the inverse of M1 to linear sRGB, and the
//                 sRGB curve. Nothing is clamped: an OKLab colour outside the sRGB gamut gives
//                 channels below 0 or above 1.
//   OKLCh:        L, chroma C = sqrt(a^2 + b^2) and hue h = atan2(b, a) as a fraction of a turn,
//                 0 <= h < 1; a colour without chroma has hue 0. The polar steps are LabToLCh's and
//                 LChToLab's (colormodels/lch.h). RGBToOKLCh is OKLabToOKLCh of RGBToOKLab, and
//                 OKLChToRGB is OKLabToRGB of OKLChToOKLab.
//
// Every step runs in double and only the result is rounded to float; the powers and the cube root
// are the library's own (colormodels/internal/exact_steps.h, within 4 ulps of a double), not the C
// library's, whose last bits differ from platform to platform. Each result is the float nearest the
// same definitions computed in double with the C library, within 1 unit in the last place
// (tests/colormodels/css_spaces_accuracy_test.cpp). L lies in 0..1 for sRGB colours, a and b within
// about -0.24..0.28, C up to about 0.33. NaN gives NaN.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

ColorTriple RGBToOKLab(const ColorTriple& rgb);
ColorTriple OKLabToRGB(const ColorTriple& oklab);
ColorTriple OKLabToOKLCh(const ColorTriple& oklab);
ColorTriple OKLChToOKLab(const ColorTriple& oklch);
ColorTriple RGBToOKLCh(const ColorTriple& rgb);    // OKLabToOKLCh(RGBToOKLab(rgb))
ColorTriple OKLChToRGB(const ColorTriple& oklch);  // OKLabToRGB(OKLChToOKLab(oklch))

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToOKLab(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void OKLabToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void OKLabToOKLCh(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void OKLChToOKLab(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToOKLCh(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void OKLChToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
