// HSL and packing kernels. Each repeats the single-colour steps of hsl.h and packing.h
// operation for operation; the notes say where a float operation stands in for a double one,
// which is exact because one IEEE operation on floats evaluated in double and rounded to float
// gives the float operation's result (53 >= 2 * 24 + 2 bits).
#include <limits>

#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/hue_lanes.h"
#include "colormodels/kernels/kernels.h"
#include "colormodels/kernels/lanes.h"

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

// Below it in magnitude, twice a float is a finite float.
constexpr float kDoublingLimit = 0x1p127f;

// The two extremes of an HSL colour's channels, q and p, each rounded to float as the
// single-colour code rounds them, and q - p in double as that code forms it.
struct Extremes {
  Floats q;
  Floats p;
  Wide wideP;
  Wide spread;
};
[[gnu::always_inline]] inline Floats QOf(Floats saturation, Wide l) {
  const Wide s = Widen(saturation);
  return Narrow(Select(l < 0.5, l * (s + Splat(1.0)), (l + s) - s * l));
}
[[gnu::always_inline]] inline Extremes ExtremesOf(Floats q, Floats p) {
  const Wide wideP = Widen(p);
  return {q, p, wideP, Widen(q) - wideP};
}

// HueToChannel's t after its one wrap into 0..1: one float addition each, exact stand-ins for
// the double ones.
[[gnu::always_inline]] inline Floats Wrapped(Floats t) {
  const Floats raised = t < 0.0f ? t + 1.0f : t;
  return raised > 1.0f ? raised - 1.0f : raised;
}

// Where HueToChannel takes a ramp: rising below 1/6, falling from 1/2 to 2/3. A NaN t takes
// neither, and gives p.
[[gnu::always_inline]] inline Mask OnRamp(Floats wrapped) {
  return (wrapped < kOneSixth) | ((wrapped >= 0.5f) & (wrapped < kTwoThirds));
}

// The ramp's value at a wrapped t: p + ((q - p) * a) * b, with (a, b) = (6, t) rising and
// (2/3 - t, 6) falling, the operand order of the single-colour formulas.
[[gnu::always_inline]] inline Floats Ramp(const Extremes& extremes, Floats wrapped) {
  const Wide t = Widen(wrapped);
  const Wide six = Splat(6.0);
  const WideMask rising = t < D(kOneSixth);
  const Wide first = Select(rising, six, D(kTwoThirds) - t);
  const Wide second = Select(rising, t, six);
  return Narrow(extremes.wideP + extremes.spread * first * second);
}

// HueToChannel's result, given the ramp's value where the channel is on it.
[[gnu::always_inline]] inline Floats Channel(const Extremes& extremes, Floats wrapped, Mask onRamp, Floats ramp) {
  return onRamp ? ramp : (wrapped < 0.5f ? extremes.q : extremes.p);
}

// The three channels' t lie a third of a turn apart, so one of them at a time is on a ramp, and
// one ramp in double serves the colour. A float away from a sector's edge, rounding h +- 1/3
// can put two channels on their ramps at once (hue 0 itself is such a hue), and hues below -5/6
// put all three on them; a group with such a colour takes a ramp per channel.
inline void HSLToRGBPlanes(const Planes& hsl, Planes& rgb, std::size_t n) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats hue = LoadLanes(hsl.c0, i, end);
        const Floats saturation = LoadLanes(hsl.c1, i, end);
        const Floats lightness = LoadLanes(hsl.c2, i, end);
        const Wide l = Widen(lightness);
        const Floats q = QOf(saturation, l);
        const Floats t0 = Wrapped(hue + kOneThird);
        const Floats t1 = Wrapped(hue);
        const Floats t2 = Wrapped(hue - kOneThird);
        const Mask on0 = OnRamp(t0);
        const Mask on1 = OnRamp(t1);
        const Mask on2 = OnRamp(t2);
        // 2 l - q is one float subtraction, an exact stand-in for the double one, until the float
        // 2 l overflows.
        const Mask huge = (lightness >= kDoublingLimit) | (lightness <= -kDoublingLimit);
        Floats red;
        Floats green;
        Floats blue;
        if (AnyLane((on0 & on1) | (on0 & on2) | (on1 & on2) | huge)) {
          const Extremes extremes = ExtremesOf(q, Narrow(2.0 * l - Widen(q)));
          red = Channel(extremes, t0, on0, Ramp(extremes, t0));
          green = Channel(extremes, t1, on1, Ramp(extremes, t1));
          blue = Channel(extremes, t2, on2, Ramp(extremes, t2));
        } else {
          const Extremes extremes = ExtremesOf(q, 2.0f * lightness - q);
          const Floats ramp = Ramp(extremes, on0 ? t0 : (on1 ? t1 : t2));
          red = Channel(extremes, t0, on0, ramp);
          green = Channel(extremes, t1, on1, ramp);
          blue = Channel(extremes, t2, on2, ramp);
        }
        const Mask grey = saturation == 0.0f;  // grey whatever the hue
        StoreLanes(rgb.c0, i, end, grey ? lightness : red);
        StoreLanes(rgb.c1, i, end, grey ? lightness : green);
        StoreLanes(rgb.c2, i, end, grey ? lightness : blue);
      });
}

// (high + low) / 2 in double rounded to float, as the float (high + low) * 0.5: the float sum is
// the double one rounded to float (one operation), and halving it is exact down to 2^-125; below
// that the sum of two floats is exact in float too, and the float product rounds its half just
// once. Past 2^127 the float sum can overflow where the double one does not, so such colours get
// a NaN, which sends them to the single-colour function.
[[gnu::always_inline]] inline Floats HalfSum(Floats high, Floats low) {
  const Mask huge = (high >= kDoublingLimit) | (low <= -kDoublingLimit);
  return huge ? Splat(std::numeric_limits<float>::quiet_NaN()) : (high + low) * 0.5f;
}

inline void RGBToHSLPlanes(const Planes& rgb, Planes& hsl, std::size_t n) {
  ConvertLaneColours(
      rgb, hsl, n, [](const LaneColours& colours) __attribute__((always_inline)) {
        const Wide high = Widen(colours.max);
        const Wide low = Widen(colours.min);
        const Wide sum = high + low;
        const Floats lightness = HalfSum(colours.max, colours.min);
        const Floats d = colours.max - colours.min;  // one float operation: exact stand-in for double
        // The divisor is selected first, so one division serves both halves of the lightness
        // range. The lightness, sum / 2 rounded to float, is at most 0.5 exactly where sum / 2 is
        // at most the midpoint 0.5 + 2^-25 (which rounds to the even 0.5).
        const Wide lightDivisor = (2.0 - high) - low;
        const Floats saturation = Narrow(Widen(d) / Select(sum <= 1.0 + 0x1p-24, sum, lightDivisor));
        const auto grey = colours.max == colours.min;
        return LaneTriple{grey ? Splat(0.0f) : SectorHue(colours, d), grey ? Splat(0.0f) : saturation, lightness};
      });
}

}  // namespace

void HSLToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, HSLToRGBPlanes);
}

void RGBToHSL(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, RGBToHSLPlanes);
}

void RGBToPacked(const float* in, std::uint32_t* out, std::size_t count) {
  ForEachBlockPacked(in, out, count,
                     [](const Planes& rgb, std::uint32_t* packed, std::size_t n) { PackPlanes(rgb, packed, n); });
}

// RGBToPacked(HSLToRGB(c)) without the interleaved RGB in between.
void HSLToPacked(const float* in, std::uint32_t* out, std::size_t count) {
  ForEachBlockPacked(in, out, count, [](const Planes& hsl, std::uint32_t* packed, std::size_t n) {
    Planes rgb;
    HSLToRGBPlanes(hsl, rgb, n);
    PackPlanes(rgb, packed, n);
  });
}

}  // namespace pigmora::kernels::PIGMORA_ISA
