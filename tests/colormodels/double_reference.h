// The CSS Color 4 spaces, OKLab and LCh computed wholly in double with the C library's functions
// (pow, cbrt, atan2, cos, sin): the same definitions and constants as the single-colour functions,
// with nothing rounded to float on the way. The tests hold each float result to within a
// few units in the last place of these.
#pragma once

#include <cmath>
#include <numbers>

#include "colormodels/color_constants.h"

namespace pigmora::testing {

struct DoubleTriple {
  double c[3];
};

// CSS Color 4's sRGB curve, its inverse and the pure power 2.4, mirrored for negative values.
inline double LinearisedInDouble(double c) {
  const double magnitude = std::fabs(c);
  if (magnitude <= 0.04045) return c / 12.92;
  return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), c);
}
inline double EncodedInDouble(double v) {
  const double magnitude = std::fabs(v);
  if (magnitude <= 0.0031308) return 12.92 * v;
  return std::copysign(1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, v);
}
inline double Gamma24DecodedInDouble(double v) {
  return std::copysign(std::pow(std::fabs(v), 2.4), v);
}
inline double Gamma24EncodedInDouble(double v) {
  return std::copysign(std::pow(std::fabs(v), 1 / 2.4), v);
}

template <double (*F)(double)>
DoubleTriple EachInDouble(const DoubleTriple& t) {
  return {{F(t.c[0]), F(t.c[1]), F(t.c[2])}};
}

inline DoubleTriple TimesMatrix(const double (&m)[3][3], const DoubleTriple& t) {
  DoubleTriple r{};
  for (int i = 0; i < 3; ++i) r.c[i] = m[i][0] * t.c[0] + m[i][1] * t.c[1] + m[i][2] * t.c[2];
  return r;
}

inline DoubleTriple RGBToDisplayP3InDouble(const DoubleTriple& rgb) {
  return EachInDouble<EncodedInDouble>(TimesMatrix(kSRGBToDisplayP3, EachInDouble<LinearisedInDouble>(rgb)));
}
inline DoubleTriple DisplayP3ToRGBInDouble(const DoubleTriple& p3) {
  return EachInDouble<EncodedInDouble>(TimesMatrix(kDisplayP3ToSRGB, EachInDouble<LinearisedInDouble>(p3)));
}
inline DoubleTriple RGBToRec2020InDouble(const DoubleTriple& rgb) {
  return EachInDouble<Gamma24EncodedInDouble>(TimesMatrix(kSRGBToRec2020, EachInDouble<LinearisedInDouble>(rgb)));
}
inline DoubleTriple Rec2020ToRGBInDouble(const DoubleTriple& rec2020) {
  return EachInDouble<EncodedInDouble>(TimesMatrix(kRec2020ToSRGB, EachInDouble<Gamma24DecodedInDouble>(rec2020)));
}

inline double CubeRootInDouble(double x) {
  return std::cbrt(x);
}
inline double CubeInDouble(double x) {
  return x * x * x;
}
inline DoubleTriple RGBToOKLabInDouble(const DoubleTriple& rgb) {
  const DoubleTriple lms = TimesMatrix(kLinearSRGBToLMS, EachInDouble<LinearisedInDouble>(rgb));
  return TimesMatrix(kLMSRootToOKLab, EachInDouble<CubeRootInDouble>(lms));
}
inline DoubleTriple OKLabToRGBInDouble(const DoubleTriple& oklab) {
  const DoubleTriple lms = EachInDouble<CubeInDouble>(TimesMatrix(kOKLabToLMSRoot, oklab));
  return EachInDouble<EncodedInDouble>(TimesMatrix(kLMSToLinearSRGB, lms));
}

// (L, a, b) -> (L, C, h in turns in [0, 1)), hue 0 without chroma; and back.
inline DoubleTriple ToPolarInDouble(const DoubleTriple& lab) {
  const double chroma = std::hypot(lab.c[1], lab.c[2]);
  double hue = chroma == 0.0 ? 0.0 : std::atan2(lab.c[2], lab.c[1]) / (2 * std::numbers::pi);
  if (hue < 0.0) hue += 1.0;
  return {{lab.c[0], chroma, hue}};
}
// The hue's whole turns are taken out first (exactly), so that 2 pi h is not rounded far from 0.
inline DoubleTriple FromPolarInDouble(const DoubleTriple& lch) {
  const double angle = 2 * std::numbers::pi * (lch.c[2] - std::floor(lch.c[2]));
  return {{lch.c[0], lch.c[1] * std::cos(angle), lch.c[1] * std::sin(angle)}};
}

}  // namespace pigmora::testing
