// Internal: a lightness and two opponent axes (L*a*b*, OKLab) to lightness, chroma and hue in turns
// and back, one colour at a time, for LabToLCh and OKLabToOKLCh and their inverses; the kernels
// take the same steps in their lanes.
#pragma once

#include <cmath>

#include "colormodels/internal/exact_steps.h"
#include "colormodels/types.h"

namespace pigmora {

// `static`, as ByteOfUnit is: each translation unit keeps its own copy.

// The hue's float: 1 (the angle just below a full turn, rounded up) wraps to 0.
static inline float WrappedHue(float hue) {
  return hue == 1.0f ? 0.0f : hue;
}

// (L, a, b) -> (L, sqrt(a^2 + b^2), hue in turns), hue 0 without chroma.
static inline ColorTriple ToPolar(const ColorTriple& opponent) {
  const double a = opponent[1];
  const double b = opponent[2];
  const auto chroma = static_cast<float>(std::sqrt(a * a + b * b));
  const float hue = chroma == 0.0f ? 0.0f : WrappedHue(static_cast<float>(HueTurns(a, b)));
  return {opponent[0], chroma, hue};
}

// (L, C, h) -> (L, C cos(2 pi h), C sin(2 pi h)).
static inline ColorTriple FromPolar(const ColorTriple& polar) {
  const double chroma = polar[1];
  const CosineSine<double> turn = CosSinOfTurns(double{polar[2]});
  return {polar[0], static_cast<float>(chroma * turn.cosine), static_cast<float>(chroma * turn.sine)};
}

}  // namespace pigmora
