// Internal: the arithmetic of a levels correction, step by step. The corrector's per-colour
// operations call these, and so does the buffer fast path for its curve tables
// (corrector/internal/fast_correction.h); its row kernel (corrector/kernels/correct_row.cpp) takes
// the luminance steps in vector lanes that round at the same places, and the tests compare the
// two bit for bit, every one of the 2^24 colours included.
//
// Every stored intermediate (the scaled curve input t, each curve result, the luminance L, the
// curved luminance L', the shift d = L' - L and each shifted channel) is a 32-bit float; each
// step is evaluated in double and rounded to float where it is stored.
//
// The functions are `static`: were they compiled once per instruction set, an inline
// function with external linkage compiled there with wider instructions could be picked by the
// linker for the whole program. Each translation unit keeps its own copy instead.
#pragma once

#include <cstdint>

#include "colormodels/internal/unit_clamp.h"
#include "corrector/colorcorrector.h"

namespace pigmora::levels {

// One step of the arithmetic: evaluated in double, rounded to float where it is stored.
static inline float Stored(double value) {
  return static_cast<float>(value);
}

// A channel 0..1 from its byte: byte / 255.
static inline float ChannelOfByte(std::uint32_t byte) {
  return Stored(static_cast<double>(byte) / 255.0);
}

// The levels curve through (0, min), (0.5, mid) and (1, max). t is the position along the
// segment, 0..1 for inputs in range; it is stored as a float, so a huge input overflows it to
// infinity. Inputs below 0 extend the lower segment and inputs above 1 the upper one; nothing is
// clamped. NaN matches none of the three comparisons and stays as it is.
//
// Both segments are one formula, from (start, from) to (start + 0.5, to), rising by
// rise = to - from in double: the lower one starts at 0, where value - 0 is value itself (-0
// included), the upper one at 0.5. The segment's floats are picked before anything is computed,
// so that a loop over many values runs without branches and takes the double steps once, not
// once per segment.
//
// t = (value - start) * 2 rounded to a float is taken in two stored steps, which give the same
// float: one subtraction of two floats evaluated in double and rounded to float is the float
// subtraction (double holds more than twice float's precision), and doubling is exact and
// commutes with the rounding, since it neither overflows where the one-step form would not
// (both give infinity) nor reaches the subnormals (the upper segment is taken only above 0.5,
// and on the lower one doubling a float is exact). Stored as floats, both steps run in float
// lanes, twice as many to a vector as double ones.
static inline float Curve(float value, float min, float mid, float max) {
  const bool upper = value > 0.5f;
  const float start = upper ? 0.5f : 0.0f;
  const float from = upper ? mid : min;
  const float to = upper ? max : mid;
  const double rise = double{to} - double{from};
  const float offset = Stored(double{value} - double{start});
  const float t = Stored(double{offset} * 2.0);
  const float onSegment = Stored(double{from} + double{t} * rise);
  if (value < 0.5f || upper) return onSegment;
  return value == 0.5f ? mid : value;
}

// Steps 2 to 5 of a correction, on channels that have been through their own curves: the
// luminance L of the three, L' = curveOfLuminance(L), every channel moved by d = L' - L, then
// clamped to [0, 1]. A NaN channel makes L and d NaN; the clamp then turns every channel to 0.
template <class CurveOfLuminance>
static inline void MoveByLuminance(float& red, float& green, float& blue, CurveOfLuminance curveOfLuminance) {
  const float luminance =
      Stored(double{red} * double{colorcorrector::rconst} + double{green} * double{colorcorrector::gconst} +
             double{blue} * double{colorcorrector::bconst});
  const float curved = curveOfLuminance(luminance);
  const float shift = Stored(double{curved} - double{luminance});
  red = Stored(double{red} + double{shift});
  green = Stored(double{green} + double{shift});
  blue = Stored(double{blue} + double{shift});
  red = ClampToUnit(red);
  green = ClampToUnit(green);
  blue = ClampToUnit(blue);
}

}  // namespace pigmora::levels
