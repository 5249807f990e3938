// The CIE transfer steps with a power branch, written out from their formulas with std::pow:
// what the kernels' fast powers must reproduce bit for bit. Constants and exponents are the
// nearest floats, each formula is evaluated in double and rounded to float.
#pragma once

#include <cmath>

namespace pigmora::testing {

// sRGB linearisation: c > 0.04045 ? ((c + 0.055)/1.055)^2.4 : c/12.92.
inline float ReferenceLinearise(float c) {
  if (c > 0.04045f) return static_cast<float>(std::pow((double{c} + double{0.055f}) / double{1.055f}, double{2.4f}));
  return static_cast<float>(double{c} / double{12.92f});
}

// sRGB encoding: v > 0.0031308 ? 1.055 v^(1/2.4) - 0.055 : 12.92 v.
inline float ReferenceEncode(float v) {
  if (v > 0.0031308f) {
    return static_cast<float>(double{1.055f} * std::pow(double{v}, double{1.0f / 2.4f}) - double{0.055f});
  }
  return static_cast<float>(double{12.92f} * double{v});
}

// L*a*b* f: t > 0.008856 ? t^(1/3) : 7.787 t + 16/116.
inline float ReferenceLabF(float t) {
  if (t > 0.008856f) return static_cast<float>(std::pow(double{t}, double{1.0f / 3.0f}));
  return static_cast<float>(double{7.787f} * double{t} + double{16.0f / 116.0f});
}

}  // namespace pigmora::testing
