// The library's catalogue: its colour models and its conversions, listed once. Everything that
// must cover each of them is generated from these lists: the span overloads
// (colormodels/batch.cpp), their parallel forms (parallel/colormodels.h), the kernel tables
// (colormodels/kernels/kernels.h), the tests that hold every kernel and every parallel form to
// the single-colour function, the round-trip table's check, the fuzz target and the benchmarks;
// and, through the records of colormodels/catalogue.h, the Python functions with their
// docstrings and stubs, the JavaScript package's functions and declarations, and the domains
// the Python tests draw inputs from. A new model adds its lines here, its functions to its own
// header (included by colormodels/colormodels.h) and source, and its kernel source to
// colormodels/kernels/.
#pragma once

// PIGMORA_MODELS(X) expands X(model, domain, description, components...) for every model a
// ColorTriple holds; PIGMORA_OTHER_MODELS(X) the same for the models of other shapes, which
// only PIGMORA_QUAD_CONVERSIONS and PIGMORA_PACKING_CONVERSIONS name.
//   domain       where the model's colours lie, for whoever draws inputs by model:
//                  UnitCube    every component in 0..1 (RGB, and the models whose components
//                              are fractions of a turn or of the full scale);
//                  ImageOfRGB  where RGB colours land: components on scales of their own,
//                              found by converting RGB colours;
//                  ImageOfLab  where the L*a*b* colours of RGB colours land, in a polar form
//                              of L*a*b*.
//   description  one line saying what the model holds, for the documentation of every face.
//   components   {name, unit, low, high} for each component in order: `unit` is one of
//                  Fraction  a fraction of the full scale;
//                  Turns     a hue, as a fraction of a turn (0 red, 1/3 green, 2/3 blue);
//                  Scale     a number on the model's own scale;
//                  Levels    an integer level, 255 for a full channel;
//                and low..high roughly where the model's colours lie, which is also where RGB
//                colours land (nothing is clamped to it).
//                A model stored as one packed integer lists no components.
// Every model that a conversion below names as `from` or `to` has a line here; the benchmarks,
// the tests that draw inputs by model and the catalogue do not compile without it.
#define PIGMORA_MODELS(X)                                                                                              \
  X(RGB, UnitCube, "sRGB red, green and blue", {"red", Fraction, 0, 1}, {"green", Fraction, 0, 1},                     \
    {"blue", Fraction, 0, 1})                                                                                          \
  X(HSL, UnitCube, "hue, saturation and lightness", {"hue", Turns, 0, 1}, {"saturation", Fraction, 0, 1},              \
    {"lightness", Fraction, 0, 1})                                                                                     \
  X(HSV, UnitCube, "hue, saturation and value", {"hue", Turns, 0, 1}, {"saturation", Fraction, 0, 1},                  \
    {"value", Fraction, 0, 1})                                                                                         \
  X(HCY, UnitCube, "hue, chroma and luma (0.3 R + 0.59 G + 0.11 B)", {"hue", Turns, 0, 1}, {"chroma", Fraction, 0, 1}, \
    {"luma", Fraction, 0, 1})                                                                                          \
  X(XYZ, ImageOfRGB, "CIE XYZ relative to the D65 white, which is about (1, 1, 1)", {"X", Scale, 0, 1},                \
    {"Y", Scale, 0, 1}, {"Z", Scale, 0, 1})                                                                            \
  X(Lab, ImageOfRGB, "CIE L*a*b* under D65 (a* and b* unbounded)", {"L*", Scale, 0, 100}, {"a*", Scale, -128, 128},    \
    {"b*", Scale, -128, 128})                                                                                          \
  X(CMY, UnitCube, "cyan, magenta and yellow, each 1 - its RGB channel", {"cyan", Fraction, 0, 1},                     \
    {"magenta", Fraction, 0, 1}, {"yellow", Fraction, 0, 1})                                                           \
  X(YIQ, ImageOfRGB, "luma and the unscaled I and Q of the FCC NTSC matrix", {"Y", Scale, 0, 1},                       \
    {"I", Scale, -0.6, 0.6}, {"Q", Scale, -0.53, 0.53})                                                                \
  X(YUV, ImageOfRGB, "BT.601 luma and colour differences, each rescaled to -1..1", {"Y", Scale, -1, 1},                \
    {"U", Scale, -1, 1}, {"V", Scale, -1, 1})                                                                          \
  X(LinearRGB, UnitCube, "linear-light sRGB (CSS srgb-linear): the channels without the transfer curve",               \
    {"red", Fraction, 0, 1}, {"green", Fraction, 0, 1}, {"blue", Fraction, 0, 1})                                      \
  X(OKLab, ImageOfRGB, "OKLab: perceptual lightness and the green-red and blue-yellow axes", {"L", Fraction, 0, 1},    \
    {"a", Scale, -0.24, 0.28}, {"b", Scale, -0.32, 0.2})                                                               \
  X(OKLCh, ImageOfRGB, "OKLCh: OKLab's lightness, chroma and hue (0 along +a, 1/4 along +b)", {"L", Fraction, 0, 1},   \
    {"C", Scale, 0, 0.33}, {"hue", Turns, 0, 1})                                                                       \
  X(LCh, ImageOfLab, "CIE LCh(ab): L*a*b*'s lightness, chroma and hue (0 along +a*, 1/4 along +b*)",                   \
    {"L*", Scale, 0, 100}, {"C*", Scale, 0, 134}, {"hue", Turns, 0, 1})                                                \
  X(DisplayP3, UnitCube, "Display P3 red, green and blue (P3 primaries, the sRGB curve, D65)",                         \
    {"red", Fraction, 0, 1}, {"green", Fraction, 0, 1}, {"blue", Fraction, 0, 1})                                      \
  X(Rec2020, UnitCube, "Rec. 2020 red, green and blue (BT.2020 primaries, the power 2.4, D65)",                        \
    {"red", Fraction, 0, 1}, {"green", Fraction, 0, 1}, {"blue", Fraction, 0, 1})

#define PIGMORA_OTHER_MODELS(X)                                                                                 \
  X(CMYK, UnitCube, "cyan, magenta, yellow and key", {"cyan", Fraction, 0, 1}, {"magenta", Fraction, 0, 1},     \
    {"yellow", Fraction, 0, 1}, {"key", Fraction, 0, 1})                                                        \
  X(Bytes, ImageOfRGB, "RGB as bytes: each channel * 255 truncated, low 8 bits kept (unclamped: 1.2 gives 50)", \
    {"red", Levels, 0, 255}, {"green", Levels, 0, 255}, {"blue", Levels, 0, 255})                               \
  X(Ints, ImageOfRGB, "RGB as integers: each channel * 255 truncated (0..255 for channels in 0..1)",            \
    {"red", Levels, 0, 255}, {"green", Levels, 0, 255}, {"blue", Levels, 0, 255})                               \
  X(Packed, ImageOfRGB, "RGB packed as 0x00RRGGBB (channels first limited to 0..1, NaN gives 0)")

// PIGMORA_TRIPLE_CONVERSIONS(X) expands X(name, from, to) for every conversion from one
// ColorTriple to another: `name` is the function, `from` and `to` the models of PIGMORA_MODELS
// it converts between, for whoever needs inputs or names by model. Each has a span form.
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
// four-component CMYK (a ColorQuad). Each has a span form.
#define PIGMORA_QUAD_CONVERSIONS(X) \
  X(CMYToCMYK, CMY, CMYK)           \
  X(CMYKToCMY, CMYK, CMY)           \
  X(RGBToCMYK, RGB, CMYK)           \
  X(CMYKToRGB, CMYK, RGB)

// PIGMORA_PACKING_CONVERSIONS(X) expands X(name, from, to) for every conversion between RGB
// and its integer forms (colormodels/packing.h). Each has a span form: RGBToPacked's runs in a
// vectorised kernel, those of the others, PIGMORA_INTEGER_CONVERSIONS, colour by colour.
#define PIGMORA_INTEGER_CONVERSIONS(X) \
  X(RGBToBytes, RGB, Bytes)            \
  X(RGBToInts, RGB, Ints)              \
  X(IntsToRGB, Ints, RGB)              \
  X(PackedToRGB, Packed, RGB)
#define PIGMORA_PACKING_CONVERSIONS(X) \
  PIGMORA_INTEGER_CONVERSIONS(X)       \
  X(RGBToPacked, RGB, Packed)

// The conversions whose span forms go colour by colour through the single-colour function,
// each element type spelled by colors::<model> (colormodels/types.h).
#define PIGMORA_EACH_COLOR_CONVERSIONS(X) \
  PIGMORA_QUAD_CONVERSIONS(X)             \
  PIGMORA_INTEGER_CONVERSIONS(X)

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
