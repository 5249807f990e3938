// HSV and HCY kernels: the single-colour steps of hue_models.cpp as selects. Integer steps
// (the truncated sector of HSVToRGB, its remainder by 6, the remainder by 2 of HCYToRGB) are
// done in floating point on values where that is exact, because vector units have no integer
// division. A value is selected before it is converted to an integer: GCC will not if-convert a
// conversion that sits inside a select, and only an in-range value may be converted.
#include <cmath>
#include <limits>

#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/hue_lanes.h"
#include "colormodels/kernels/kernels.h"
#include "simd/lanes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// The luma of channels already in double: a double each, or sixteen lanes (simd/lanes.h).
template <class Channels>
inline Channels Luma(Channels red, Channels green, Channels blue) {
  return D(kLumaRed) * red + D(kLumaGreen) * green + D(kLumaBlue) * blue;
}

// Below 2^23 in magnitude h6 may have a fraction, its truncation fits an int32 and is a float,
// and so is every step of the sector arithmetic below; above, or NaN, the colour is left to the
// single-colour function (such hues lie millions of turns away from 0..1).
constexpr float kModestSector = 0x1p23f;

// The sector k = i % 6 (sign of i) for integral floats |i| < 2^23. The quotient is taken as
// i times the float nearest 1/6, a multiplication where a division would hold the divider. That
// float is 1/6 * (1 + 2^-25), so the exact product lies at i / 6 or up to 2^23 / 6 * 2^-25 = 1/24
// beyond it, and rounding it to a float (below 2^21) adds at most 1/16. A whole quotient stays
// whole, and any other, at least 1/6 short of the next whole number, stays short of it, so
// truncating gives the integer quotient; 6 q and i - 6 q are exact.
[[gnu::always_inline]] inline Floats SectorRemainder(Floats sector) {
  return sector - 6.0f * Truncated(sector * (1.0f / 6.0f));
}

// The value listed for remainder k, or 0 for a negative k.
[[gnu::always_inline]] inline Floats PickBySector(Floats k, Floats k0, Floats k1, Floats k2, Floats k3, Floats k4,
                                                  Floats k5) {
  const Floats fiveOrNone = k == 5.0f ? k5 : Splat(0.0f);
  const Floats fourOrFive = k == 4.0f ? k4 : fiveOrNone;
  const Floats threeUp = k == 3.0f ? k3 : fourOrFive;
  const Floats twoUp = k == 2.0f ? k2 : threeUp;
  const Floats oneUp = k == 1.0f ? k1 : twoUp;
  return k == 0.0f ? k0 : oneUp;
}

// The sector and the fraction run in float lanes: i = trunc(h6) is exact, and so is h6 - i, the
// fractional part of a float; p, q and t are the double chains of the single-colour code. A
// colour whose h6 is not modest gets a NaN, which sends it to the single-colour function.
inline void HSVToRGBPlanes(const Planes& hsv, Planes& rgb, std::size_t n) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats hue = LoadLanes(hsv.c0, i, end);
        const Floats saturation = LoadLanes(hsv.c1, i, end);
        const Floats value = LoadLanes(hsv.c2, i, end);
        const Floats h6 = hue * 6.0f;                                      // one float multiplication
        const Mask modest = (h6 < kModestSector) & (h6 > -kModestSector);  // false for NaN
        const Floats sector = Truncated(modest ? h6 : Splat(0.0f));
        const Wide s = Widen(saturation);
        const Wide v = Widen(value);
        const Wide fraction = Widen(h6 - sector);
        const Floats p = Narrow(v * (1.0 - s));
        const Floats q = Narrow(v * (1.0 - fraction * s));
        const Floats t = Narrow(v * (1.0 - (1.0 - fraction) * s));
        const Floats k = SectorRemainder(sector);
        const Floats red = PickBySector(k, value, q, p, p, t, value);
        StoreLanes(rgb.c0, i, end, modest ? red : Splat(std::numeric_limits<float>::quiet_NaN()));
        StoreLanes(rgb.c1, i, end, PickBySector(k, t, value, value, q, p, p));
        StoreLanes(rgb.c2, i, end, PickBySector(k, p, p, t, value, value, q));
      });
}

inline void RGBToHSVPlanes(const Planes& rgb, Planes& hsv, std::size_t n) {
  ConvertLaneColors(
      rgb, hsv, n, [](const LaneColors& colors) __attribute__((always_inline)) {
        const Floats max = colors.max;
        const Floats d = max - colors.min;  // one float operation each
        const Floats saturation = max != 0.0f ? d / max : Splat(0.0f);
        const Floats hue = max == colors.min ? Splat(0.0f) : SectorHue(colors, d);
        return LaneTriple{hue, saturation, max};
      });
}

inline void RGBToHCYPlanes(const Planes& rgb, Planes& hcy, std::size_t n) {
  ConvertLaneColors(
      rgb, hcy, n, [](const LaneColors& colors) __attribute__((always_inline)) {
        const Floats chroma = colors.max - colors.min;
        const Floats hue = chroma == 0.0f ? Splat(0.0f) : SectorHue(colors, chroma);
        const Floats luma = Narrow(Luma(Widen(colors.red), Widen(colors.green), Widen(colors.blue)));
        return LaneTriple{hue, chroma, luma};
      });
}

// fmod(h6, 2) for a float h6, up to the sign of a zero result (which the tent below cannot
// see): h6 / 2 and its truncation are exact in double, and so is h6 minus twice that, which
// lies within (-2, 2). Infinities give inf - inf, NaN, as fmod does.
inline double RemainderByTwo(float h6) {
  const double h = h6;
  return h - 2.0 * std::trunc(h * 0.5);
}

inline void HCYToRGBPlanes(const Planes& hcy, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float chroma = hcy.c1[i];
    const double luma = hcy.c2[i];
    const float h6 = hcy.c0[i] * 6.0f;  // one float multiplication
    const float tent = static_cast<float>(1.0 - std::fabs(RemainderByTwo(h6) - 1.0));
    const float x = chroma * tent;  // one float multiplication
    // The sector of h6: [k, k + 1) for k = 0..4 and [5, 6] for the last; NaN is in none.
    const bool s0 = h6 >= 0.0f && h6 < 1.0f;
    const bool s1 = h6 >= 1.0f && h6 < 2.0f;
    const bool s2 = h6 >= 2.0f && h6 < 3.0f;
    const bool s3 = h6 >= 3.0f && h6 < 4.0f;
    const bool s4 = h6 >= 4.0f && h6 < 5.0f;
    const bool s5 = h6 >= 5.0f && h6 <= 6.0f;
    const float pureRed = (s0 || s5) ? chroma : ((s1 || s4) ? x : 0.0f);
    const float pureGreen = (s1 || s2) ? chroma : ((s0 || s3) ? x : 0.0f);
    const float pureBlue = (s3 || s4) ? chroma : ((s2 || s5) ? x : 0.0f);
    const float m = static_cast<float>(luma - Luma(D(pureRed), D(pureGreen), D(pureBlue)));
    rgb.c0[i] = static_cast<float>(D(pureRed) + D(m));
    rgb.c1[i] = static_cast<float>(D(pureGreen) + D(m));
    rgb.c2[i] = static_cast<float>(D(pureBlue) + D(m));
  }
}

}  // namespace

void HSVToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, HSVToRGBPlanes);
}
void RGBToHSV(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToHSVPlanes);
}
void RGBToHCY(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToHCYPlanes);
}
void HCYToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, HCYToRGBPlanes);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
