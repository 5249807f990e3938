/*
 * Converts single colours between sRGB, OKLab and OKLCh. RGB is linearised, mixed into three cone
 * responses, cube-rooted and mixed again into lightness and two opponent axes; the way back undoes
 * those steps in reverse order. The OKLCh forms add a polar step, and the direct RGB pairs chain
 * two public conversions.
 */
#include "colormodels/oklab.h"

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/internal/polar.h"

namespace pigmora {

ColorTriple RGBToOKLab(const ColorTriple& rgb) {
  const double red = LineariseCSS(double{rgb[0]});
  const double green = LineariseCSS(double{rgb[1]});
  const double blue = LineariseCSS(double{rgb[2]});
  // The root comes between the two matrices, so l, m and s below are already cube roots, as
  // kLMSRootToOKLab expects.
  const auto root = [&](const double(&row)[3]) { return Root<3>(MatrixRow(row, red, green, blue)); };
  const double l = root(kLinearSRGBToLMS[0]);
  const double m = root(kLinearSRGBToLMS[1]);
  const double s = root(kLinearSRGBToLMS[2]);
  return {static_cast<float>(MatrixRow(kLMSRootToOKLab[0], l, m, s)),
          static_cast<float>(MatrixRow(kLMSRootToOKLab[1], l, m, s)),
          static_cast<float>(MatrixRow(kLMSRootToOKLab[2], l, m, s))};
}

ColorTriple OKLabToRGB(const ColorTriple& oklab) {
  const double lightness = oklab[0];
  const double a = oklab[1];
  const double b = oklab[2];
  // Multiplying the root out keeps its sign, so a root of -0.5 gives -0.125 and out-of-gamut
  // colours survive.
  const auto cube = [&](const double(&row)[3]) {
    const double root = MatrixRow(row, lightness, a, b);
    return root * root * root;
  };
  const double l = cube(kOKLabToLMSRoot[0]);
  const double m = cube(kOKLabToLMSRoot[1]);
  const double s = cube(kOKLabToLMSRoot[2]);
  return {static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[0], l, m, s))),
          static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[1], l, m, s))),
          static_cast<float>(EncodeCSS(MatrixRow(kLMSToLinearSRGB[2], l, m, s)))};
}

ColorTriple OKLabToOKLCh(const ColorTriple& oklab) {
  return ToPolar(oklab);
}
ColorTriple OKLChToOKLab(const ColorTriple& oklch) {
  return FromPolar(oklch);
}
ColorTriple RGBToOKLCh(const ColorTriple& rgb) {
  // The OKLab triple is rounded to float in between, so the result has the same bits as calling
  // the two steps separately.
  return OKLabToOKLCh(RGBToOKLab(rgb));
}
ColorTriple OKLChToRGB(const ColorTriple& oklch) {
  return OKLabToRGB(OKLChToOKLab(oklch));
}

}  // namespace pigmora
