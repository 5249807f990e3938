// The conversions that have a batch (span) form, listed once. Everything that must cover each
// of them is generated from these lists: the batch overloads (colormodels/batch.cpp), the kernel
// tables (colormodels/kernels/kernels.h), the tests that hold every kernel to its single-colour
// function, the fuzz target and the benchmarks.
//
// PIGMORA_TRIPLE_CONVERSIONS(X) expands X(name, from, to) for every conversion from one
// ColorTriple to another: `name` is the function, `from` and `to` the models it converts
// between (RGB, HSL, HSV, HCY, XYZ, Lab, CMY, YIQ, YUV), for whoever needs inputs or names by
// model. A new model adds its lines here, its functions to its header and source, and its
// kernel source to colormodels/kernels/.
#pragma once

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
