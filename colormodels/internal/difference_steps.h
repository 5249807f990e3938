// Internal: the colour differences of colormodels/difference.h written once, on plain floats and
// named as the list PIGMORA_COLOR_DIFFERENCES names them, for the single-colour functions and
// for the kernels, which compile the same steps as vector code: auto-vectorisation keeps every
// IEEE operation as written (no contraction, no reassociation), and the steps call nothing but
// square roots and the functions of portable_math.h, so each lane gives the scalar bits. Branches
// are selects, so that a loop over planes of colours vectorises.
//
// Everything is internal to each translation unit that includes this header, so a copy compiled
// with wider instructions for a kernel can never stand in for the plain one.
#pragma once

#include <cmath>

#include "colormodels/internal/portable_math.h"

namespace pigmora::difference_steps {
namespace {

// float -> double, to keep every formula in double precision, and the rounding where a value is
// stored.
constexpr double D(float value) {
  return value;
}
constexpr float F(double value) {
  return static_cast<float>(value);
}

// CIE 1994, graphic arts.
constexpr float kChromaWeight94 = 0.045f;  // K1
constexpr float kHueWeight94 = 0.015f;     // K2

// CIEDE2000.
constexpr double kTwentyFiveToTheSeventh = 6103515625.0;  // 25^7, exact in double
constexpr float kLightnessWeight00 = 0.015f;
constexpr float kChromaWeight00 = 0.045f;
constexpr float kHueWeight00 = 0.015f;
constexpr float kHueTerm1 = 0.17f;  // T = 1 - 0.17 cos(h - 30) + 0.24 cos 2h
constexpr float kHueTerm2 = 0.24f;  //       + 0.32 cos(3h + 6) - 0.20 cos(4h - 63)
constexpr float kHueTerm3 = 0.32f;
constexpr float kHueTerm4 = 0.20f;
// The phases of T's cosines, as the nearest doubles (sin 30 is 1/2).
constexpr double kCos30 = 0.86602540378443864676;
constexpr double kCos6 = 0.99452189536827333692;
constexpr double kSin6 = 0.10452846326765347140;
constexpr double kCos63 = 0.45399049973954679156;
constexpr double kSin63 = 0.89100652418836786236;

// sqrt(a^2 + b^2), rounded to float where it is stored.
[[gnu::always_inline]] inline float Chroma(float a, float b) {
  return F(std::sqrt(D(a) * D(a) + D(b) * D(b)));
}

// The distance of (l1, a1, b1) and (l2, a2, b2): DeltaE76 and DeltaEOK (below).
[[gnu::always_inline]] inline float Euclidean(float l1, float a1, float b1, float l2, float a2, float b2) {
  const double dl = D(l1) - D(l2);
  const double da = D(a1) - D(a2);
  const double db = D(b1) - D(b2);
  return F(std::sqrt(dl * dl + da * da + db * db));
}

// DeltaE94 of the reference (l1, a1, b1) and the sample (l2, a2, b2).
[[gnu::always_inline]] inline float DeltaE94(float l1, float a1, float b1, float l2, float a2, float b2) {
  const double dl = D(l1) - D(l2);
  const double da = D(a1) - D(a2);
  const double db = D(b1) - D(b2);
  const float c1 = Chroma(a1, b1);
  const float c2 = Chroma(a2, b2);
  const double dc = D(c1) - D(c2);
  const double hueSquared = da * da + db * db - dc * dc;
  const double dhSquared = hueSquared < 0.0 ? 0.0 : hueSquared;
  const float sc = F(1.0 + D(kChromaWeight94) * D(c1));
  const float sh = F(1.0 + D(kHueWeight94) * D(c1));
  const double chromaTerm = dc / D(sc);
  return F(std::sqrt(dl * dl + chromaTerm * chromaTerm + dhSquared / (D(sh) * D(sh))));
}

// x^7 / (x^7 + 25^7), the ratio under the square roots of G and RC.
[[gnu::always_inline]] inline double SeventhPowerRatio(float x) {
  const double x2 = D(x) * D(x);
  const double x7 = x2 * x2 * x2 * D(x);
  return x7 / (x7 + kTwentyFiveToTheSeventh);
}

// 1 where the exact hue angle of (a, b) lies in [0, 180) (b above the axis, or on it pointing
// the positive way), 0 where it lies in [180, 360). A double rather than a bool, as every select
// of the steps yields a number, which a vectorising compiler takes where it refuses to mix lane
// masks of two widths.
[[gnu::always_inline]] inline double UpperHalf(float a, float b) {
  const double onAxis = a > 0.0f ? 1.0 : 0.0;
  const double offAxis = b > 0.0f ? 1.0 : 0.0;
  return b == 0.0f ? onAxis : offAxis;
}

// T of the mean hue h: 1 - 0.17 cos(h - 30) + 0.24 cos 2h + 0.32 cos(3h + 6) - 0.20 cos(4h - 63),
// its cosines from one sine and cosine of h by the double- and triple-angle identities and the
// phases by the sum rule: the same value to a few double ulps, at a quarter of the cost.
[[gnu::always_inline]] inline double HueWeight(double meanHue) {
  const portable_math::SineAndCosine first = portable_math::SinCosDegrees(meanHue);
  const double s1 = first.sine;
  const double c1 = first.cosine;
  const double c2 = c1 * c1 - s1 * s1;
  const double s2 = 2.0 * s1 * c1;
  const double c3 = c2 * c1 - s2 * s1;
  const double s3 = s2 * c1 + c2 * s1;
  const double c4 = c2 * c2 - s2 * s2;
  const double s4 = 2.0 * s2 * c2;
  const double term1 = c1 * kCos30 + s1 * 0.5;     // cos(h - 30)
  const double term3 = c3 * kCos6 - s3 * kSin6;    // cos(3h + 6)
  const double term4 = c4 * kCos63 + s4 * kSin63;  // cos(4h - 63)
  return 1.0 - D(kHueTerm1) * term1 + D(kHueTerm2) * c2 + D(kHueTerm3) * term3 - D(kHueTerm4) * term4;
}

// CIEDE2000 of (l1, a1, b1) and (l2, a2, b2), kL = kC = kH = 1.
[[gnu::always_inline]] inline float DeltaE2000(float l1, float a1, float b1, float l2, float a2, float b2) {
  using portable_math::SinDegrees;
  const float meanChroma = F((D(Chroma(a1, b1)) + D(Chroma(a2, b2))) / 2.0);
  const float g = F(0.5 * (1.0 - std::sqrt(SeventhPowerRatio(meanChroma))));
  const float a1p = F((1.0 + D(g)) * D(a1));
  const float a2p = F((1.0 + D(g)) * D(a2));
  const float c1p = Chroma(a1p, b1);
  const float c2p = Chroma(a2p, b2);
  const double h1 = portable_math::HueDegrees(a1p, b1);
  const double h2 = portable_math::HueDegrees(a2p, b2);

  // Whether |h2 - h1| > 180, from the vectors: hues in different half-planes are more than 180
  // degrees apart exactly when the one in the upper half is the farther round counterclockwise,
  // which the sign of the cross product tells; its products of floats are exact in double and its
  // difference is rounded correctly, so the sign is exact, and opposite vectors give 0.
  const double upper1 = UpperHalf(a1p, b1);
  const double upper2 = UpperHalf(a2p, b2);
  const double cross = D(a1p) * D(b2) - D(a2p) * D(b1);
  const double towardUpper = upper1 > 0.0 ? -cross : cross;  // > 0: the lower one turns to the upper
  const double differentHalves = upper1 != upper2 ? towardUpper : 0.0;
  const double turn = upper1 > 0.0 ? -360.0 : 360.0;  // what a wrapped difference adds
  const double chromaProduct = D(c1p) * D(c2p);       // exact: 0 only if a chroma is 0
  const double dh = chromaProduct == 0.0 ? 0.0 : (h2 - h1) + (differentHalves > 0.0 ? turn : 0.0);
  const double hueSum = h1 + h2;
  const double sumTurn = hueSum < 360.0 ? 360.0 : -360.0;
  const double meanHue = chromaProduct == 0.0 ? hueSum : (hueSum + (differentHalves > 0.0 ? sumTurn : 0.0)) / 2.0;

  const float dl = F(D(l2) - D(l1));
  const float dc = F(D(c2p) - D(c1p));
  const float dhBig = F(2.0 * std::sqrt(chromaProduct) * SinDegrees(dh / 2.0));
  const float meanL = F((D(l1) + D(l2)) / 2.0);
  const float meanCp = F((D(c1p) + D(c2p)) / 2.0);
  const float t = F(HueWeight(meanHue));
  const double hueOffset = (meanHue - 275.0) / 25.0;
  const double rotation = 30.0 * portable_math::Exp(-(hueOffset * hueOffset));  // degrees
  const float rc = F(2.0 * std::sqrt(SeventhPowerRatio(meanCp)));
  const double lOffset = (D(meanL) - 50.0) * (D(meanL) - 50.0);
  const float sl = F(1.0 + D(kLightnessWeight00) * lOffset / std::sqrt(20.0 + lOffset));
  const float sc = F(1.0 + D(kChromaWeight00) * D(meanCp));
  const float sh = F(1.0 + D(kHueWeight00) * D(meanCp) * D(t));
  const float rt = F(-SinDegrees(2.0 * rotation) * D(rc));
  const double lightnessTerm = D(dl) / D(sl);
  const double chromaTerm = D(dc) / D(sc);
  const double hueTerm = D(dhBig) / D(sh);
  return F(std::sqrt(lightnessTerm * lightnessTerm + chromaTerm * chromaTerm + hueTerm * hueTerm +
                     D(rt) * chromaTerm * hueTerm));
}

[[gnu::always_inline]] inline float DeltaE76(float l1, float a1, float b1, float l2, float a2, float b2) {
  return Euclidean(l1, a1, b1, l2, a2, b2);
}

[[gnu::always_inline]] inline float DeltaEOK(float l1, float a1, float b1, float l2, float a2, float b2) {
  return Euclidean(l1, a1, b1, l2, a2, b2);
}

}  // namespace
}  // namespace pigmora::difference_steps
