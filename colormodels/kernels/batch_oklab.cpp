// OKLab, OKLCh and CIE LCh kernels: the single-colour steps of oklab.cpp, lch.cpp and
// internal/polar.h in double lanes. The curves, the matrices, the cube root, the hue and the
// cosine and sine are the library's own double arithmetic (css_transfer.h, exact_steps.h), written
// once for a double and a vector of doubles, so each colour gives the single-colour bits.
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/double_lanes.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

void RGBToOKLabPlanes(const Planes& rgb, Planes& oklab, std::size_t n) {
  EachHalfInDouble(
      rgb, oklab, n, [](const HalfTriple& t) __attribute__((always_inline)) {
        const HalfTriple linear{LineariseCSS(t.c0), LineariseCSS(t.c1), LineariseCSS(t.c2)};
        const HalfTriple lms = TimesMatrix(kLinearSRGBToLMS, linear);
        return TimesMatrix(kLMSRootToOKLab, HalfTriple{Root<3>(lms.c0), Root<3>(lms.c1), Root<3>(lms.c2)});
      });
}

void OKLabToRGBPlanes(const Planes& oklab, Planes& rgb, std::size_t n) {
  EachHalfInDouble(
      oklab, rgb, n, [](const HalfTriple& t) __attribute__((always_inline)) {
        const HalfTriple root = TimesMatrix(kOKLabToLMSRoot, t);
        const HalfTriple lms{root.c0 * root.c0 * root.c0, root.c1 * root.c1 * root.c1, root.c2 * root.c2 * root.c2};
        const HalfTriple linear = TimesMatrix(kLMSToLinearSRGB, lms);
        return HalfTriple{EncodeCSS(linear.c0), EncodeCSS(linear.c1), EncodeCSS(linear.c2)};
      });
}

// ToPolar of internal/polar.h: chroma and hue in double, rounded, then the hue's wrap and the hue
// of no chroma in float lanes.
void ToPolarPlanes(const Planes& opponent, Planes& polar, std::size_t n) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Floats a = LoadLanes(opponent.c1, i, end);
        const Floats b = LoadLanes(opponent.c2, i, end);
        const Wide wideA = Widen(a);
        const Wide wideB = Widen(b);
        const Floats chroma = Narrow(Wide{SquareRoot(wideA.low * wideA.low + wideB.low * wideB.low),
                                          SquareRoot(wideA.high * wideA.high + wideB.high * wideB.high)});
        const Floats hue = Narrow(Wide{HueTurns(wideA.low, wideB.low), HueTurns(wideA.high, wideB.high)});
        const Floats zero = Splat(0.0f);
        const Floats wrapped = hue == 1.0f ? zero : hue;
        StoreLanes(polar.c0, i, end, LoadLanes(opponent.c0, i, end));
        StoreLanes(polar.c1, i, end, chroma);
        StoreLanes(polar.c2, i, end, chroma == 0.0f ? zero : wrapped);
      });
}

// FromPolar of internal/polar.h.
void FromPolarPlanes(const Planes& polar, Planes& opponent, std::size_t n) {
  EachHalfInDouble(
      polar, opponent, n, [](const HalfTriple& t) __attribute__((always_inline)) {
        const CosineSine<Doubles> turn = CosSinOfTurns(t.c2);
        return HalfTriple{t.c0, t.c1 * turn.cosine, t.c1 * turn.sine};
      });
}

}  // namespace

void RGBToOKLab(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToOKLabPlanes);
}
void OKLabToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, OKLabToRGBPlanes);
}
void OKLabToOKLCh(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, ToPolarPlanes);
}
void OKLChToOKLab(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, FromPolarPlanes);
}
void RGBToOKLCh(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& rgb, Planes& oklch, std::size_t n) {
    Planes oklab;
    RGBToOKLabPlanes(rgb, oklab, n);
    ToPolarPlanes(oklab, oklch, n);
  });
}
void OKLChToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& oklch, Planes& rgb, std::size_t n) {
    Planes oklab;
    FromPolarPlanes(oklch, oklab, n);
    OKLabToRGBPlanes(oklab, rgb, n);
  });
}
void LabToLCh(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, ToPolarPlanes);
}
void LChToLab(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, FromPolarPlanes);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
