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
//               RGB colours.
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
  X(YUV, ImageOfRGB)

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
  X(YUVToRGB, YUV, RGB)

// PIGMORA_QUAD_CONVERSIONS(X) expands X(name, from, to) for every conversion to or from the
// four-component CMYK (a ColorQuad), which the library has for single colours only.
#define PIGMORA_QUAD_CONVERSIONS(X) \
  X(CMYToCMYK, CMY, CMYK)           \
  X(CMYKToCMY, CMYK, CMY)           \
  X(RGBToCMYK, RGB, CMYK)           \
  X(CMYKToRGB, CMYK, RGB)

// PIGMORA_COLOR_DIFFERENCES(X) expands X(name, model) for every colour difference: `name` is
// the function of two colours of `model` returning a float (colormodels/difference.h), which has
// span forms, a parallel form and a nearest-colour search Nearest<name> generated from this list.
// OKLab is not a model of PIGMORA_MODELS: the library holds no conversion to it yet, so whoever
// draws inputs by model reads it as a triple of three unbounded components.
#define PIGMORA_COLOR_DIFFERENCES(X) \
  X(DeltaE76, Lab)                   \
  X(DeltaE94, Lab)                   \
  X(DeltaE2000, Lab)                 \
  X(DeltaEOK, OKLab)
