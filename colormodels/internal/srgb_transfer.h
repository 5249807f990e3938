// Internal: the sRGB transfer function of IEC 61966-2-1 on one float channel, as the single-colour
// conversions evaluate it (RGBToXYZ, XYZToRGB, and the spaces that share the sRGB or Display P3
// curve): the formula in double, the power by std::pow, rounded to float. The signed forms extend
// the curve to negative values by symmetry, f(-c) = -f(c), as CSS Color 4 does for linear sRGB and
// Display P3, so that colours outside the gamut pass through unclamped.
#pragma once

#include <cmath>

#include "colormodels/color_constants.h"

namespace pigmora {

// `static`, as ByteOfUnit is: each translation unit keeps its own copy.

// c > 0.04045 ? ((c + 0.055)/1.055)^2.4 : c/12.92 (the threshold strict).
static inline float LineariseSRGB(float channel) {
  const double c = channel;
  if (channel > kEncodedThreshold) {
    return static_cast<float>(std::pow((c + double{kTransferOffset}) / double{kTransferScale}, double{kGamma}));
  }
  return static_cast<float>(c / double{kToeSlope});
}

// v > 0.0031308 ? 1.055 v^(1/2.4) - 0.055 : 12.92 v.
static inline float EncodeSRGB(float linear) {
  const double v = linear;
  if (linear > kLinearThreshold) {
    return static_cast<float>(double{kTransferScale} * std::pow(v, double{kInverseGamma}) - double{kTransferOffset});
  }
  return static_cast<float>(double{kToeSlope} * v);
}

// The curves mirrored below -threshold: -f(-c). Between the thresholds the linear toe holds on both
// sides of 0, so -0 stays -0 and a NaN takes the toe.
static inline float LineariseSRGBSigned(float channel) {
  return channel < -kEncodedThreshold ? -LineariseSRGB(-channel) : LineariseSRGB(channel);
}
static inline float EncodeSRGBSigned(float linear) {
  return linear < -kLinearThreshold ? -EncodeSRGB(-linear) : EncodeSRGB(linear);
}

// The pure power of BT.1886's reference display, 2.4 and 1/2.4 (the same floats as the sRGB
// curve's), mirrored for negative values: sign(v) |v|^2.4 and sign(v) |v|^(1/2.4).
// Zeros keep their sign.
static inline float DecodeGamma24Signed(float encoded) {
  return std::copysign(static_cast<float>(std::pow(double{std::fabs(encoded)}, double{kGamma})), encoded);
}
static inline float EncodeGamma24Signed(float linear) {
  return std::copysign(static_cast<float>(std::pow(double{std::fabs(linear)}, double{kInverseGamma})), linear);
}

}  // namespace pigmora
