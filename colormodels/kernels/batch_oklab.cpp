// OKLab, OKLCh and CIE LCh kernels: the single-colour steps of oklab.cpp and lch.cpp plane by
// plane. The sRGB curves come from transfer_planes.h; the matrices, the cube root, the hue and
// the cosine and sine are the same double steps as the single-colour code's
// (colormodels/internal/exact_steps.h), which use no library function, so each lane gives the
// single-colour bits.
#include <cmath>
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/internal/polar.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"
#include "colormodels/kernels/transfer_planes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

void LinearToOKLabPlanes(const Planes& linear, Planes& oklab, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double red = linear.c0[i];
    const double green = linear.c1[i];
    const double blue = linear.c2[i];
    const double l = CubeRoot(MatrixRow(kLinearSRGBToLMS[0], red, green, blue), CubeRootSeed);
    const double m = CubeRoot(MatrixRow(kLinearSRGBToLMS[1], red, green, blue), CubeRootSeed);
    const double s = CubeRoot(MatrixRow(kLinearSRGBToLMS[2], red, green, blue), CubeRootSeed);
    oklab.c0[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[0], l, m, s));
    oklab.c1[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[1], l, m, s));
    oklab.c2[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[2], l, m, s));
  }
}

void OKLabToLinearPlanes(const Planes& oklab, Planes& linear, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double lightness = oklab.c0[i];
    const double a = oklab.c1[i];
    const double b = oklab.c2[i];
    const double lRoot = MatrixRow(kOKLabToLMSRoot[0], lightness, a, b);
    const double mRoot = MatrixRow(kOKLabToLMSRoot[1], lightness, a, b);
    const double sRoot = MatrixRow(kOKLabToLMSRoot[2], lightness, a, b);
    const double l = lRoot * lRoot * lRoot;
    const double m = mRoot * mRoot * mRoot;
    const double s = sRoot * sRoot * sRoot;
    linear.c0[i] = static_cast<float>(MatrixRow(kLMSToLinearSRGB[0], l, m, s));
    linear.c1[i] = static_cast<float>(MatrixRow(kLMSToLinearSRGB[1], l, m, s));
    linear.c2[i] = static_cast<float>(MatrixRow(kLMSToLinearSRGB[2], l, m, s));
  }
}

void RGBToOKLabPlanes(const Planes& rgb, Planes& oklab, std::size_t n) {
  Planes linear;
  LineariseSignedPlanes(rgb, linear, n);
  LinearToOKLabPlanes(linear, oklab, n);
}

void OKLabToRGBPlanes(const Planes& oklab, Planes& rgb, std::size_t n) {
  Planes linear;
  OKLabToLinearPlanes(oklab, linear, n);
  EncodeSignedPlanes(linear, rgb, n);
}

void ToPolarPlanes(const Planes& opponent, Planes& polar, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const ColorTriple converted = ToPolar({opponent.c0[i], opponent.c1[i], opponent.c2[i]});
    polar.c0[i] = converted[0];
    polar.c1[i] = converted[1];
    polar.c2[i] = converted[2];
  }
}

void FromPolarPlanes(const Planes& polar, Planes& opponent, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const ColorTriple converted = FromPolar({polar.c0[i], polar.c1[i], polar.c2[i]});
    opponent.c0[i] = converted[0];
    opponent.c1[i] = converted[1];
    opponent.c2[i] = converted[2];
  }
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
