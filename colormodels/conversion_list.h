// The colour models and the conversions that have a batch (span) form, listed once. Everything
// that must cover each of them is generated from these lists: the span overloads
// (colormodels/batch.cpp), their parallel forms (parallel/colormodels.h), the kernel tables
// (colormodels/kernels/kernels.h), the tests that hold every kernel and every parallel form to
// the single-colour function, the round-trip table's check, the fuzz target and the benchmarks.
// A new model adds its lines here, its functions to its own header (included by
// colormodels/colormodels.h) and source, and its kernel source to colormodels/kernels/.
#pragma once

// PIGMORA_MODELS(X) expands X(model, domain) for every model a triple can hold. `domain` says
// where the model's colours lie, for whoever draws inputs by model:
//   UnitCube    every component in 0..1 (RGB, and the models whose components are fractions of
//               a turn or of the full scale);
//   ImageOfRGB  where RGB colours land: components on scales of their own, found by converting
//               RGB colours;
//   ImageOfLab  where L*a*b* colours of RGB colours land (a polar form of L*a*b*).
// Every model that a conversion below names as `from` or `to` has a line here; the benchmarks
// and tests that draw inputs by model do not compile without it.
#define PIGMORA_MODELS(X) \
  X(RGB, UnitCube)        \
  X(HSL, UnitCube)        \
  X(HSV, UnitCube)        \
  X(HCY, UnitCube)        \
  X(XYZ, ImageOfRGB)      \
  X(Lab, ImageOfRGB)      \
  X(CMY, UnitCube)        \
  X(YIQ, ImageOfRGB)      \
  X(YUV, ImageOfRGB)      \
  X(LinearRGB, UnitCube)  \
  X(OKLab, ImageOfRGB)    \
  X(OKLCh, ImageOfRGB)    \
  X(LCh, ImageOfLab)      \
  X(DisplayP3, UnitCube)  \
  X(Rec2020, UnitCube)

// PIGMORA_TRIPLE_CONVERSIONS(X) expands X(name, from, to) for every conversion from one
// ColorTriple to another: `name` is the function, `from` and `to` the models of PIGMORA_MODELS
// it converts between, for whoever needs inputs or names by model.
#define PIGMORA_TRIPLE_CONVERSIONS(X) \
  X(RGBToHSL, RGB, HSL)               \
  X(HSLToRGB, HSL, RGB)               \
  X(RGBToHSV, RGB, HSV)               \
  X(HSVToRGB, HSV, RGB)               \
  X(RGBToHCY, RGB, HCY)               \
  X(HCYToRGB, HCY, RGB)               \
  X(RGBToXYZ, RGB, XYZ)               \
  X(XYZToRGB, XYZ, RGB)               \
  X(XYZToLab, XYZ, Lab)               \
  X(LabToXYZ, Lab, XYZ)               \
  X(RGBToLab, RGB, Lab)               \
  X(LabToRGB, Lab, RGB)               \
  X(RGBToCMY, RGB, CMY)               \
  X(CMYToRGB, CMY, RGB)               \
  X(RGBToYIQ, RGB, YIQ)               \
  X(YIQToRGB, YIQ, RGB)               \
  X(RGBToYUV, RGB, YUV)               \
  X(YUVToRGB, YUV, RGB)               \
  X(RGBToLinearRGB, RGB, LinearRGB)   \
  X(LinearRGBToRGB, LinearRGB, RGB)   \
  X(RGBToOKLab, RGB, OKLab)           \
  X(OKLabToRGB, OKLab, RGB)           \
  X(OKLabToOKLCh, OKLab, OKLCh)       \
  X(OKLChToOKLab, OKLCh, OKLab)       \
  X(RGBToOKLCh, RGB, OKLCh)           \
  X(OKLChToRGB, OKLCh, RGB)           \
  X(LabToLCh, Lab, LCh)               \
  X(LChToLab, LCh, Lab)               \
  X(RGBToDisplayP3, RGB, DisplayP3)   \
  X(DisplayP3ToRGB, DisplayP3, RGB)   \
  X(RGBToRec2020, RGB, Rec2020)       \
  X(Rec2020ToRGB, Rec2020, RGB)

// PIGMORA_QUAD_CONVERSIONS(X) expands X(name, from, to) for every conversion to or from the
// four-component CMYK (a ColorQuad), which the library has for single colours only.
#define PIGMORA_QUAD_CONVERSIONS(X) \
  X(CMYToCMYK, CMY, CMYK)           \
  X(CMYKToCMY, CMYK, CMY)           \
  X(RGBToCMYK, RGB, CMYK)           \
  X(CMYKToRGB, CMYK, RGB)
