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

// The generic forms below serve a double and vectors of doubles alike (exact_steps.h); both
// branches are computed and one selected. sign(v) p is written v < 0 ? -p : p, and a zero keeps
// its sign.
template <class Real>
static inline Real Signed(Real value, Real magnitudeResult) {
  return value < 0.0 ? -magnitudeResult : (value == 0.0 ? value : magnitudeResult);
}

template <class Real>
static inline Real LineariseCSS(Real encoded) {
  const Real magnitude = encoded < 0.0 ? -encoded : encoded;
  const Real power = PowerTwelveFifths((magnitude + kCSSTransferOffset) / kCSSTransferScale);
  return magnitude <= kCSSEncodedThreshold ? encoded / kCSSToeSlope : Signed(encoded, power);
}

template <class Real>
static inline Real EncodeCSS(Real linear) {
  const Real magnitude = linear < 0.0 ? -linear : linear;
  const Real power = kCSSTransferScale * PowerFiveTwelfths(magnitude) - kCSSTransferOffset;
  return magnitude <= kCSSLinearThreshold ? kCSSToeSlope * linear : Signed(linear, power);
}

template <class Real>
static inline Real DecodeRec2020(Real encoded) {
  return Signed(encoded, PowerTwelveFifths(encoded < 0.0 ? -encoded : encoded));
}

template <class Real>
static inline Real EncodeRec2020(Real linear) {
  return Signed(linear, PowerFiveTwelfths(linear < 0.0 ? -linear : linear));
}

}  // namespace pigmora
