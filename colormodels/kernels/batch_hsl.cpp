// HSL and packing kernels. Each repeats the single-colour steps of hsl.h and packing.h
// operation for operation; the notes say where a float operation stands in for a double one,
// which is exact because one IEEE operation on floats evaluated in double and rounded to float
// gives the float operation's result (53 >= 2 * 24 + 2 bits).
#include <bit>
#include <cstdint>
#include <limits>

#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/hue_lanes.h"
#include "colormodels/kernels/kernels.h"
#include "simd/lanes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// Below it in magnitude, twice a float is a finite float.
constexpr float kDoublingLimit = 0x1p127f;

// Where the float 2 l overflows: below it, 2 l - q is one float subtraction, an exact stand-in
// for the double one.
[[gnu::always_inline]] inline Mask TwiceOverflows(Floats lightness) {
  return (lightness >= kDoublingLimit) | (lightness <= -kDoublingLimit);
}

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

// q of saturations and lightnesses in 0..1, in float lanes. With a = l below 1/2 and 1 - l from
// 1/2 on (exact there), both of q's formulas are l + s a, which one fused multiply-add rounds
// once. The double steps round that value to double first; the two results differ only where
// this first rounding moves the value onto a midpoint between two floats.
// - From s = 2^-5 up it cannot: s is a multiple of 2^-28, so 1 + s, l + s, s l, l (1 + s) and
//   (l + s) - s l all fit in a double's 53 bits, and only the float rounding is left.
// - Below, a value the double rounding moves onto a midpoint lies within 2^-29 half steps of
//   it, so the fused result's error l + s a - q (one more fused multiply-add, as l - q is exact
//   for l <= q <= 2 l) rounds to exactly half a float step. Lanes where it does, and those
//   whose q is too small for the test, get a NaN and go to the single-colour function. (Below
//   s = 2^-29, 1 + s and l + s round in double too, but every value stays within a 2^-28 part
//   of l, where each rounding gives l.)
// Just below a power of two the floats step half as far. A value moved onto the midpoint there
// ends on the power by ties to even, as the fused result does from above the midpoint; from
// below it, the fused result is the float under the midpoint, whose own half step is tested.
[[gnu::always_inline]] inline Floats QOfUnitColors(Floats saturation, Floats lightness) {
  constexpr float kExactSaturation = 0x1p-5f;
  constexpr float kSmallestTestedQ = 0x1p-100f;  // a half step of it is still a normal float
  constexpr std::uint32_t kExponentBits = 0x7F800000u;
  constexpr std::uint32_t kHalfStepBelowExponent = 24u << 23;  // 2^-24 of the power of two
  const Floats a = lightness < 0.5f ? lightness : 1.0f - lightness;
  const Floats q = MulAddRoundedOnce(saturation, a, lightness);
  const Floats error = MulAddRoundedOnce(saturation, a, lightness - q);
  const Bits halfStep = (BitsOf(q) & kExponentBits) - kHalfStepBelowExponent;
  const Mask onAMidpoint = (BitsOf(error) & 0x7FFFFFFFu) == halfStep;
  const Mask doubtful = (saturation < kExactSaturation) & (onAMidpoint | (q < kSmallestTestedQ));
  return doubtful ? Splat(std::numeric_limits<float>::quiet_NaN()) : q;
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

// The channels of any hue, each from its own wrapped t. The three channels' t lie a third of a
// turn apart, so one of them at a time is on a ramp, and one ramp in double serves the colour.
// A float away from a sector's edge, rounding h +- 1/3 can put two channels on their ramps at
// once (hue 0 itself is such a hue), and hues below -5/6 put all three on them; a group with
// such a colour takes a ramp per channel, and so does one whose 2 l overflows.
[[gnu::always_inline]] inline LaneTriple ChannelsByWrappedHue(Floats hue, Floats lightness, Floats q) {
  const Floats t0 = Wrapped(hue + kOneThird);
  const Floats t1 = Wrapped(hue);
  const Floats t2 = Wrapped(hue - kOneThird);
  const Mask on0 = OnRamp(t0);
  const Mask on1 = OnRamp(t1);
  const Mask on2 = OnRamp(t2);
  if (AnyLane((on0 & on1) | (on0 & on2) | (on1 & on2) | TwiceOverflows(lightness))) {
    const Extremes extremes = ExtremesOf(q, Narrow(2.0 * Widen(lightness) - Widen(q)));
    return {Channel(extremes, t0, on0, Ramp(extremes, t0)), Channel(extremes, t1, on1, Ramp(extremes, t1)),
            Channel(extremes, t2, on2, Ramp(extremes, t2))};
  }
  const Extremes extremes = ExtremesOf(q, 2.0f * lightness - q);
  const Floats ramp = Ramp(extremes, on0 ? t0 : (on1 ? t1 : t2));
  return {Channel(extremes, t0, on0, ramp), Channel(extremes, t1, on1, ramp), Channel(extremes, t2, on2, ramp)};
}

// Six times a hue in 0..1 at least this far from a whole number puts the hue well inside one of
// the six sectors [k/6, (k + 1)/6). Rounding h +- 1/3, wrapping it and comparing it with the
// floats nearest 1/6 and 2/3 move each channel's t by less than 2^-23, and 6 h is rounded by at
// most 2^-22, while such a hue lies more than 2^-19 from the sector's edges: every channel's
// branch is the one the sector gives it.
constexpr float kSectorMargin = 0x1p-16f;

// The channels of hues well inside a sector, from the sector alone. Green rises in sector 0 and
// falls in 3, red falls in 1 and rises in 4, blue rises in 2 and falls in 5; of the other two
// channels, the one whose t is below 1/2 holds q and the other p. The ramp's t is that channel's
// t as HueToChannel forms it: only red's, in sector 4, has passed 1 and is wrapped.
[[gnu::always_inline]] inline LaneTriple ChannelsBySector(const Extremes& extremes, Floats hue, Floats sixths) {
  const Mask from1 = sixths >= 1.0f;
  const Mask from2 = sixths >= 2.0f;
  const Mask from3 = sixths >= 3.0f;
  const Mask from4 = sixths >= 4.0f;
  const Mask from5 = sixths >= 5.0f;
  const Floats redT = hue + kOneThird;  // one float operation each, as in HSLToRGB
  const Floats blueT = hue - kOneThird;
  const Floats t = from5 ? blueT : (from4 ? redT - 1.0f : (from3 ? hue : (from2 ? blueT : (from1 ? redT : hue))));
  const Floats ramp = Ramp(extremes, t);
  const Floats q = extremes.q;
  const Floats p = extremes.p;
  return {from5 ? q : (from4 ? ramp : (from2 ? p : (from1 ? ramp : q))),
          from4 ? p : (from3 ? ramp : (from1 ? q : ramp)), from5 ? ramp : (from3 ? q : (from2 ? ramp : p))};
}

// Whether every hue of a block's plane lies well inside a sector. For h = 6 times the hue, the
// float 6 h lies in 0..6 exactly where h lies in 0..1 (6 h rounds to 6 only from h = 1 on), and
// no NaN does; the bits of floats from +0 up grow with their values, and every negative float's
// and NaN's lie above those of 6. So the block passes when the largest bits of 6 h lie below
// those of 6 and the smallest distance of 6 h from a whole number is at least the margin (which
// is measured from the offset's bits without its sign; the offset of a hue outside 0..1 may be
// anything, but such a hue fails the first test). Lanes past n read as a hue in the middle of
// a sector, so that a block ending in a partial group (the last of most calls, and the first of
// a call that starts off a vector boundary) is judged by its own hues. The first group is tested
// on its own, so that a block of hues outside 0..1 (or at 0, where the toy's grid starts) costs
// one group's test; then every group, the first again, joins the two extremes.
[[gnu::always_inline]] inline bool EveryHueWellInsideASector(const float* hues, std::size_t n) {
  constexpr float kMidSector = 0.25f;  // 6 h = 1.5
  constexpr std::uint32_t kSixBits = std::bit_cast<std::uint32_t>(6.0f);
  constexpr std::uint32_t kMarginBits = std::bit_cast<std::uint32_t>(kSectorMargin);
  constexpr std::uint32_t kMagnitudeBits = 0x7FFFFFFFu;
  Bits largest{};
  Bits nearest = BitsOf(Splat(1.0f));
  const auto take = [&](std::size_t i) __attribute__((always_inline)) {
    const Floats sixths = LoadLanes(hues, i, n, kMidSector) * 6.0f;
    const Bits bits = BitsOf(sixths);
    const Bits distance = BitsOf(OffsetFromWhole(sixths)) & kMagnitudeBits;
    largest = bits > largest ? bits : largest;
    nearest = distance < nearest ? distance : nearest;
  };
  const auto everyHueInside = [&] { return !AnyLane(largest >= kSixBits) && !AnyLane(nearest < kMarginBits); };
  take(0);
  if (!everyHueInside()) return false;
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t /*end*/) __attribute__((always_inline)) { take(i); });
  return everyHueInside();
}

// Whether every saturation and lightness of a block lies in 0..1 (-0 and NaN do not): as
// for the hues, by the largest of their bits.
[[gnu::always_inline]] inline bool EverySaturationAndLightnessInUnitRange(const Planes& hsl, std::size_t n) {
  constexpr std::uint32_t kOneBits = std::bit_cast<std::uint32_t>(1.0f);
  Bits largest{};
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Bits saturation = BitsOf(LoadLanes(hsl.c1, i, end));
        const Bits lightness = BitsOf(LoadLanes(hsl.c2, i, end));
        const Bits larger = saturation > lightness ? saturation : lightness;
        largest = larger > largest ? larger : largest;
      });
  return !AnyLane(largest > kOneBits);
}

// Stores a group's channels; a colour without saturation is grey whatever its hue.
[[gnu::always_inline]] inline void StoreRGB(Planes& rgb, std::size_t i, std::size_t end, Floats saturation,
                                            Floats lightness, const LaneTriple& channels) {
  const Mask grey = saturation == 0.0f;
  StoreTriple(rgb, i, end,
              {grey ? lightness : channels.c0, grey ? lightness : channels.c1, grey ? lightness : channels.c2});
}

inline void HSLToRGBByWrappedHue(const Planes& hsl, Planes& rgb, std::size_t n) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats hue = LoadLanes(hsl.c0, i, end);
        const Floats saturation = LoadLanes(hsl.c1, i, end);
        const Floats lightness = LoadLanes(hsl.c2, i, end);
        const Floats q = QOf(saturation, Widen(lightness));
        StoreRGB(rgb, i, end, saturation, lightness, ChannelsByWrappedHue(hue, lightness, q));
      });
}

// A block whose hues lie well inside the sectors, in two passes: every colour's q first, then
// the channels, because q's double steps are a long chain of their own that overlaps better
// kept apart from the sectors' selects than in one loop with them. A lightness whose float
// 2 l overflows needs no test here: it makes p infinite and q - p infinite or NaN, so its ramp,
// which every sector has, is a NaN, and the colour goes to the single-colour function; so does
// a colour whose q QOfUnitColors leaves in doubt. Blocks with a saturation or lightness
// outside 0..1 take q's double steps and the select for greys. In 0..1 a grey needs no select:
// a saturation of +0 gives q = p = l and q - p = +0, so every channel, the ramp included, is l.
template <bool kUnitRange>
inline void HSLToRGBBySector(const Planes& hsl, Planes& rgb, std::size_t n) {
  alignas(64) float qPlane[kBlock];
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats saturation = LoadLanes(hsl.c1, i, end);
        const Floats lightness = LoadLanes(hsl.c2, i, end);
        StoreLanes(qPlane, i, end,
                   kUnitRange ? QOfUnitColors(saturation, lightness) : QOf(saturation, Widen(lightness)));
      });
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats hue = LoadLanes(hsl.c0, i, end);
        const Floats lightness = LoadLanes(hsl.c2, i, end);
        const Floats q = LoadLanes(qPlane, i, end);
        const LaneTriple channels = ChannelsBySector(ExtremesOf(q, 2.0f * lightness - q), hue, hue * 6.0f);
        if constexpr (kUnitRange) {
          StoreTriple(rgb, i, end, channels);
        } else {
          StoreRGB(rgb, i, end, LoadLanes(hsl.c1, i, end), lightness, channels);
        }
      });
}

// The hues are tested a block at a time, ahead of the conversion: tested group by group, the
// test cost the hues outside the sectors about as much as the sectors saved the others. Without
// a blend instruction (SSE2) each select is three operations, and the sectors' selects cost more
// than the wrapped hues' steps they replace.
inline void HSLToRGBPlanes(const Planes& hsl, Planes& rgb, std::size_t n) {
  if (kSelectIsABlend && EveryHueWellInsideASector(hsl.c0, n)) {
    if (EverySaturationAndLightnessInUnitRange(hsl, n)) {
      HSLToRGBBySector<true>(hsl, rgb, n);
    } else {
      HSLToRGBBySector<false>(hsl, rgb, n);
    }
  } else {
    HSLToRGBByWrappedHue(hsl, rgb, n);
  }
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
  ConvertLaneColors(
      rgb, hsl, n, [](const LaneColors& colors) __attribute__((always_inline)) {
        const Wide high = Widen(colors.max);
        const Wide low = Widen(colors.min);
        const Wide sum = high + low;
        const Floats lightness = HalfSum(colors.max, colors.min);
        const Floats d = colors.max - colors.min;  // one float operation: exact stand-in for double
        // The divisor is selected first, so one division serves both halves of the lightness
        // range. The lightness, sum / 2 rounded to float, is at most 0.5 exactly where sum / 2 is
        // at most the midpoint 0.5 + 2^-25 (which rounds to the even 0.5).
        const Wide lightDivisor = (2.0 - high) - low;
        const Floats saturation = Narrow(Widen(d) / Select(sum <= 1.0 + 0x1p-24, sum, lightDivisor));
        const auto grey = colors.max == colors.min;
        return LaneTriple{grey ? Splat(0.0f) : SectorHue(colors, d), grey ? Splat(0.0f) : saturation, lightness};
      });
}

}  // namespace

void HSLToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, HSLToRGBPlanes);
}

void RGBToHSL(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToHSLPlanes);
}

void RGBToPacked(const float* in, std::uint32_t* out, std::size_t count, SingleColor /*reference*/) {
  ForEachBlockPacked(in, out, count,
                     [](const Planes& rgb, std::uint32_t* packed, std::size_t n) { PackPlanes(rgb, packed, n); });
}

// RGBToPacked(HSLToRGB(c)) without the interleaved RGB in between. The colours HSLToRGB's steps
// hand back with a NaN are converted again by `reference`, as in ForEachBlock, before they are
// packed for good.
void HSLToPacked(const float* in, std::uint32_t* out, std::size_t count, SingleColor reference) {
  ForEachBlockPacked(in, out, count, [reference](const Planes& hsl, std::uint32_t* packed, std::size_t n) {
    Planes rgb;
    HSLToRGBPlanes(hsl, rgb, n);
    WriteRedoingNaNColors(hsl, rgb, n, reference, [&](const Planes& planes) { return PackPlanes(planes, packed, n); });
  });
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
