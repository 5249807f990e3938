// Linear sRGB, Display P3 and Rec. 2020, from and to the library's (companded) sRGB, as CSS Color
// Module Level 4 defines them (the predefined spaces srgb-linear, display-p3 and rec2020), all under
// the D65 white:
//
//   linear sRGB  the sRGB channels without their transfer curve: c > 0.04045 ?
//                ((c + 0.055)/1.055)^2.4 : c/12.92, and back v > 0.0031308 ?
//                1.055 v^(1/2.4) - 0.055 : 12.92 v, the same curve and float constants as RGBToXYZ
//                and XYZToRGB, extended to negative values by symmetry, f(-c) = -f(c).
//   Display P3   the P3 primaries with the sRGB curve (extended alike). RGBToDisplayP3 linearises,
//                applies linear sRGB -> XYZ -> linear P3 as one matrix and encodes.
//   Rec. 2020    the ITU-R BT.2020 primaries with the curve CSS Color 4 gives them, the pure power
//                2.4 of BT.1886's reference display (|v|^2.4, and |v|^(1/2.4) back, the signs kept).
//
// The matrices are the products of CSS Color 4's rational matrices (linear sRGB to XYZ, XYZ to the
// space's linear RGB, and the reverse), each entry the double nearest the exact product
// (color_constants.h); the exponents 2.4 and 1/2.4 are the nearest floats, as in the sRGB curve.
// Each linear triple is rounded to float where it is stored (after linearising and after the
// matrix), the formulas run in double. Nothing is clamped: a P3 or Rec. 2020 colour outside the
// sRGB gamut gives sRGB channels below 0 or above 1, and an sRGB colour gives P3 and Rec. 2020
// channels inside 0..1. NaN gives NaN and infinities pass the transfer curves as infinities.
// Each result lies within 2 units in the last place (of the result, or of 1/16 for a result below
// 1/16) of the same definitions computed wholly in double (tests/colormodels/rgb_spaces_test.cpp).
#pragma once

#include <span>

#include "colormodels/types.h"

namespace pigmora {

ColorTriple RGBToLinearRGB(const ColorTriple& rgb);
ColorTriple LinearRGBToRGB(const ColorTriple& linear);
ColorTriple RGBToDisplayP3(const ColorTriple& rgb);
ColorTriple DisplayP3ToRGB(const ColorTriple& p3);
ColorTriple RGBToRec2020(const ColorTriple& rgb);
ColorTriple Rec2020ToRGB(const ColorTriple& rec2020);

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToLinearRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LinearRGBToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToDisplayP3(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void DisplayP3ToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToRec2020(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void Rec2020ToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
