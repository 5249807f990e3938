// sRGB, CIE XYZ and CIE 1976 L*a*b* under the D65 white (2 degree observer).
//
// RGB is sRGB-encoded (companded). XYZ is relative to the white: (X/Xn, Y/Yn, Z/Zn) with
// Xn = 95.047, Yn = 100, Zn = 108.883, so RGB white maps to about (1, 1, 1) (1.00003 and
// 1.00016 in X and Z, because the matrix rows sum to 95.05 and 108.9). Lab holds L* in 0..100
// and unbounded a*, b*.
//
//   RGB -> XYZ: linearise each channel (c > 0.04045 ? ((c + 0.055)/1.055)^2.4 : c/12.92,
//               the threshold strict), scale to 0..100 and apply the sRGB matrix to four
//               decimals, each row summed left to right and then divided by the white.
//   XYZ -> RGB: undo the white, apply the inverse matrix, and encode each channel
//               (v > 0.0031308 ? 1.055 v^(1/2.4) - 0.055 : 12.92 v). Out-of-gamut colours give
//               channels outside 0..1; nothing is clamped.
//   XYZ -> Lab: f(t) = t > 0.008856 ? t^(1/3) : 7.787 t + 16/116; L* = 116 f(Y) - 16,
//               a* = 500(f(X) - f(Y)), b* = 200(f(Y) - f(Z)).
//   Lab -> XYZ: fy = (L* + 16)/116, fx = a*/500 + fy, fz = fy - b*/200; each f gives f^3 if
//               f^3 > 0.008856, else (f - 16/116)/7.787 (the test is on the cube).
//
// Constants, the exponents 2.4, 1/2.4 and 1/3 included, are the nearest floats. Formulas run in
// double and are rounded to float where assigned: linear channels, channels * 100, the
// white-free x, y, z and linear r, g, b of XYZToRGB, the f values and fx, fy, fz. Powers are
// only taken of values above a positive threshold, so NaN comes out only for NaN in.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

ColorTriple RGBToXYZ(const ColorTriple& rgb);
ColorTriple XYZToRGB(const ColorTriple& xyz);
ColorTriple XYZToLab(const ColorTriple& xyz);
ColorTriple LabToXYZ(const ColorTriple& lab);
ColorTriple RGBToLab(const ColorTriple& rgb);  // XYZToLab(RGBToXYZ(rgb))
ColorTriple LabToRGB(const ColorTriple& lab);  // XYZToRGB(LabToXYZ(lab))

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToXYZ(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void XYZToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void XYZToLab(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LabToXYZ(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToLab(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LabToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
