// HSL and packing kernels. Each repeats the single-colour steps of hsl.h and packing.h
// operation for operation; the notes say where a float operation stands in for a double one,
// which is exact because one IEEE operation on floats evaluated in double and rounded to float
// gives the float operation's result (53 >= 2 * 24 + 2 bits).
#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/hue_lanes.h"
#include "colormodels/kernels/kernels.h"
#include "colormodels/kernels/lanes.h"

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

// HueToChannel as selects. The rising and the falling ramp are both p + ((q - p) * a) * b, with
// (a, b) = (6, t) rising and (2/3 - t, 6) falling, the operand order of the single-colour
// formulas; selecting a and b first leaves one ramp to evaluate. A NaN t fails every test and
// gives p, as in the single-colour chain.
inline float RampChannel(float p, float q, double spread, float t) {
  const float raised = t < 0.0f ? t + 1.0f : t;  // one float addition: exact stand-in for double
  const float wrapped = raised > 1.0f ? raised - 1.0f : raised;
  const bool rising = wrapped < kOneSixth;
  const double first = rising ? 6.0 : D(kTwoThirds) - D(wrapped);
  const double second = rising ? D(wrapped) : 6.0;
  const float ramp = static_cast<float>(D(p) + spread * first * second);
  const float fallOrLow = wrapped < kTwoThirds ? ramp : p;
  const float heldOrFalling = wrapped < 0.5f ? q : fallOrLow;
  return rising ? ramp : heldOrFalling;
}

inline void HSLToRGBPlanes(const Planes& hsl, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float hue = hsl.c0[i];
    const float saturation = hsl.c1[i];
    const float lightness = hsl.c2[i];
    const double s = saturation;
    const double l = lightness;
    const double darkQ = l * (s + 1.0);
    const double lightQ = (l + s) - s * l;
    const float q = static_cast<float>(lightness < 0.5f ? darkQ : lightQ);
    const float p = static_cast<float>(2.0 * l - D(q));
    const double spread = D(q) - D(p);
    const float red = RampChannel(p, q, spread, hue + kOneThird);  // one float operation each
    const float green = RampChannel(p, q, spread, hue);
    const float blue = RampChannel(p, q, spread, hue - kOneThird);
    const bool grey = saturation == 0.0f;
    rgb.c0[i] = grey ? lightness : red;
    rgb.c1[i] = grey ? lightness : green;
    rgb.c2[i] = grey ? lightness : blue;
  }
}

inline void RGBToHSLPlanes(const Planes& rgb, Planes& hsl, std::size_t n) {
  ConvertLaneColours(
      rgb, hsl, n, [](const LaneColours& colours) __attribute__((always_inline)) {
        const Wide high = Widen(colours.max);
        const Wide low = Widen(colours.min);
        const Wide sum = high + low;
        const Floats lightness = Narrow(sum / 2.0);
        const Floats d = colours.max - colours.min;  // one float operation: exact stand-in for double
        // The divisor is selected first, so one division serves both halves of the lightness range;
        // the test runs on the lightness in double, which compares as the float does.
        const Wide wideLightness = Widen(lightness);
        const Wide lightDivisor = (2.0 - high) - low;
        const Wide divisor = {wideLightness.low <= 0.5 ? sum.low : lightDivisor.low,
                              wideLightness.high <= 0.5 ? sum.high : lightDivisor.high};
        const Floats saturation = Narrow(Widen(d) / divisor);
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
