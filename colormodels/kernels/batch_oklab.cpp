// OKLab, OKLCh and CIE LCh kernels: the single-colour steps of oklab.cpp and lch.cpp plane by
// plane. The curves, the matrices, the cube root, the hue and the cosine and sine are the same
// double steps as the single-colour code's (css_transfer.h, exact_steps.h), which use no library
// function, so each colour gives the single-colour bits.
#include <cmath>
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/internal/polar.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

void RGBToOKLabPlanes(const Planes& rgb, Planes& oklab, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double red = LineariseCSS(rgb.c0[i]);
    const double green = LineariseCSS(rgb.c1[i]);
    const double blue = LineariseCSS(rgb.c2[i]);
    const double l = Root<3>(MatrixRow(kLinearSRGBToLMS[0], red, green, blue), RootSeed<3>);
    const double m = Root<3>(MatrixRow(kLinearSRGBToLMS[1], red, green, blue), RootSeed<3>);
    const double s = Root<3>(MatrixRow(kLinearSRGBToLMS[2], red, green, blue), RootSeed<3>);
    oklab.c0[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[0], l, m, s));
    oklab.c1[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[1], l, m, s));
    oklab.c2[i] = static_cast<float>(MatrixRow(kLMSRootToOKLab[2], l, m, s));
  }
}

void OKLabToRGBPlanes(const Planes& oklab, Planes& rgb, std::size_t n) {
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
    rgb.c0[i] = static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[0], l, m, s)));
    rgb.c1[i] = static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[1], l, m, s)));
    rgb.c2[i] = static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[2], l, m, s)));
  }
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
