// Internal, included only by kernel sources: the steps RGBToHSV, RGBToHCY and RGBToHSL share,
// kLanes colours at a time (see simd/lanes.h).
#pragma once

#include <cstddef>

#include "colormodels/kernels/block.h"
#include "simd/lanes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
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

// kLanes colours of a block of RGB planes, from colour i on, with their extreme channels.
struct LaneColors {
  Floats red;
  Floats green;
  Floats blue;
  Floats max;
  Floats min;
};
[[gnu::always_inline]] inline LaneColors LoadColors(const Planes& rgb, std::size_t i, std::size_t n) {
  const Floats red = LoadLanes(rgb.c0, i, n);
  const Floats green = LoadLanes(rgb.c1, i, n);
  const Floats blue = LoadLanes(rgb.c2, i, n);
  return {red, green, blue, Largest(red, green, blue), Smallest(red, green, blue)};
}

// SixSectorHue without branches. The operands of the one subtraction and the offset are
// selected as floats, so one double quotient serves all three sectors. Where the single-colour
// code adds no offset (a red maximum with g >= b) the offset is -0, which leaves every sum
// unchanged, a -0 quotient included (+0 would make it +0). h / 6 is one float operation, so
// the float division gives the double one's bits.
[[gnu::always_inline]] inline Floats SectorHue(const LaneColors& colors, Floats d) {
  const auto [red, green, blue, max, min] = colors;
  const auto maxIsRed = max == red;
  const auto maxIsGreen = max == green;
  const Floats minuend = maxIsRed ? green : (maxIsGreen ? blue : red);
  const Floats subtrahend = maxIsRed ? blue : (maxIsGreen ? red : green);
  const Floats redOffset = green < blue ? Splat(6.0f) : Splat(-0.0f);
  const Floats offset = maxIsRed ? redOffset : (maxIsGreen ? Splat(2.0f) : Splat(4.0f));
  const Floats sixths = Narrow((Widen(minuend) - Widen(subtrahend)) / Widen(d) + Widen(offset));
  return sixths / 6.0f;
}

// A group of converted colours: kLanes values of each output channel.
struct LaneTriple {
  Floats c0;
  Floats c1;
  Floats c2;
};

// Stores a group's channels into lanes i .. end of a block's planes.
[[gnu::always_inline]] inline void StoreTriple(Planes& out, std::size_t i, std::size_t end,
                                               const LaneTriple& channels) {
  StoreLanes(out.c0, i, end, channels.c0);
  StoreLanes(out.c1, i, end, channels.c1);
  StoreLanes(out.c2, i, end, channels.c2);
}

// Converts a block's RGB planes into `out` a group of kLanes colours at a time:
// convert(colours) gives the group's converted channels. Like the group of ForEachLaneGroup,
// `convert` must be inlined.
template <class Convert>
[[gnu::always_inline]] inline void ConvertLaneColors(const Planes& rgb, Planes& out, std::size_t n, Convert convert) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end)
             __attribute__((always_inline)) { StoreTriple(out, i, end, convert(LoadColors(rgb, i, end))); });
}

}  // namespace
}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
