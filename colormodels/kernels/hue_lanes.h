// Internal, included only by kernel sources: the steps RGBToHSV, RGBToHCY and RGBToHSL share,
// sixteen colours at a time (see lanes.h).
#pragma once

#include "colormodels/kernels/lanes.h"

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

// The largest and smallest channel, scanned red, green, blue and replaced only on a strictly
// larger (smaller) value, as LargestChannel and SmallestChannel do: a NaN red stays.
[[gnu::always_inline]] inline Floats Largest(Floats red, Floats green, Floats blue) {
  const Floats redOrGreen = green > red ? green : red;
  return blue > redOrGreen ? blue : redOrGreen;
}
[[gnu::always_inline]] inline Floats Smallest(Floats red, Floats green, Floats blue) {
  const Floats redOrGreen = green < red ? green : red;
  return blue < redOrGreen ? blue : redOrGreen;
}

// SixSectorHue without branches. The operands of the one subtraction and the offset are
// selected as floats, so one double quotient serves all three sectors. Where the single-colour
// code adds no offset (a red maximum with g >= b) the offset is -0, which leaves every sum
// unchanged, a -0 quotient included (+0 would make it +0). h / 6 is one float operation, so
// the float division gives the double one's bits.
[[gnu::always_inline]] inline Floats SectorHue(Floats red, Floats green, Floats blue, Floats max, Floats d) {
  const auto maxIsRed = max == red;
  const auto maxIsGreen = max == green;
  const Floats minuend = maxIsRed ? green : (maxIsGreen ? blue : red);
  const Floats subtrahend = maxIsRed ? blue : (maxIsGreen ? red : green);
  const Floats redOffset = green < blue ? Splat(6.0f) : Splat(-0.0f);
  const Floats offset = maxIsRed ? redOffset : (maxIsGreen ? Splat(2.0f) : Splat(4.0f));
  const Floats sixths = Narrow((Widen(minuend) - Widen(subtrahend)) / Widen(d) + Widen(offset));
  return sixths / 6.0f;
}

}  // namespace
}  // namespace pigmora::kernels::PIGMORA_ISA
