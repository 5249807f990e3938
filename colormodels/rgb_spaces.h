// Linear sRGB, Display P3 and Rec. 2020, from and to the library's (companded) sRGB, as CSS Color
// Module Level 4 defines them (the predefined spaces srgb-linear, display-p3 and rec2020), all
// under the D65 white:
//
//   linear sRGB  the sRGB channels without their transfer curve: |c| <= 0.04045 ? c/12.92 :
//                sign(c) ((|c| + 0.055)/1.055)^2.4, and back |v| <= 0.0031308 ? 12.92 v :
//                sign(v) (1.055 |v|^(1/2.4) - 0.055): CSS Color 4's curve, extended to negative
//                values by symmetry. (RGBToXYZ keeps its own float constants and float exponent.)
//   Display P3   the P3 primaries with that same curve. RGBToDisplayP3 linearises, applies linear
//                sRGB -> XYZ -> linear P3 as one matrix and encodes.
//   Rec. 2020    the ITU-R BT.2020 primaries with the curve CSS Color 4 now gives them, the pure
//                power 2.4 of BT.1886's reference display: sign(v) |v|^2.4, and sign(v) |v|^(1/2.4)
//                back.
//
// The matrices are the products of CSS Color 4's rational matrices (linear sRGB to XYZ, XYZ to the
// space's linear RGB, and the reverse), each entry the double nearest the exact product
// (color_constants.h); the curve's constants are doubles and its exponents exactly 12/5 and 5/12.
// Every step runs in double, the powers being the library's own (internal/exact_steps.h: the same
// bits on every platform), and only the result is rounded to float: it is the float nearest the
// same definitions computed in double with the C library, within 1 unit in the last place
// (tests/colormodels/css_spaces_accuracy_test.cpp). Nothing is clamped: a P3 or Rec. 2020 colour
// outside the sRGB gamut gives sRGB channels below 0 or above 1. NaN gives NaN; infinities pass the
// curves as infinities.
#pragma once

#include <span>

#include "types.h"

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
