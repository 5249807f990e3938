// Internal: the transfer curves of CSS Color Module Level 4's sRGB, Display P3 and Rec. 2020, in
// double, with the document's constants as doubles and the exact exponents 12/5 and 5/12, each
// extended to negative values by symmetry, f(-v) = -f(v), so that colours outside the gamut pass
// through unclamped:
//   sRGB and Display P3: |c| <= 0.04045 ? c/12.92 : sign(c) ((|c| + 0.055)/1.055)^2.4, and back
//                        |v| <= 0.0031308 ? 12.92 v : sign(v) (1.055 |v|^(1/2.4) - 0.055);
//   Rec. 2020:           sign(v) |v|^2.4 and back sign(v) |v|^(1/2.4), the reference power of
//                        BT.1886 that CSS Color 4 gives rec2020.
// The powers are the library's own (exact_steps.h), the same bits on every platform and in every
// kernel lane. A NaN stays NaN; infinities stay infinite.
#pragma once

#include <cmath>

#include "colormodels/internal/exact_steps.h"

namespace pigmora {

// `static`, as ByteOfUnit is: each translation unit keeps its own copy.

inline constexpr double kCSSEncodedThreshold = 0.04045;
inline constexpr double kCSSLinearThreshold = 0.0031308;
inline constexpr double kCSSToeSlope = 12.92;
inline constexpr double kCSSTransferOffset = 0.055;
inline constexpr double kCSSTransferScale = 1.055;

static inline double LineariseCSS(double encoded) {
  const double magnitude = std::fabs(encoded);
  if (magnitude <= kCSSEncodedThreshold) return encoded / kCSSToeSlope;
  return std::copysign(PowerTwelveFifths((magnitude + kCSSTransferOffset) / kCSSTransferScale), encoded);
}

static inline double EncodeCSS(double linear) {
  const double magnitude = std::fabs(linear);
  if (magnitude <= kCSSLinearThreshold) return kCSSToeSlope * linear;
  return std::copysign(kCSSTransferScale * PowerFiveTwelfths(magnitude) - kCSSTransferOffset, linear);
}

static inline double DecodeRec2020(double encoded) {
  return std::copysign(PowerTwelveFifths(std::fabs(encoded)), encoded);
}

static inline double EncodeRec2020(double linear) {
  return std::copysign(PowerFiveTwelfths(std::fabs(linear)), linear);
}

}  // namespace pigmora
