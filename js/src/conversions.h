// Every conversion the JavaScript package offers, as X(name, inWidth, outWidth): the conversions
// of PIGMORA_TRIPLE_CONVERSIONS (three floats in, three out), then those to and from a
// ColorQuad, which the library has as single-colour functions only. The glue (exports.cpp)
// exports one function per line and checks each width against the function's own types; the
// package's JavaScript is generated from this list by preprocessing conversions.list.in.
#pragma once

#include "colormodels/conversion_list.h"

#define PIGMORA_JS_QUAD_CONVERSIONS(X) \
  X(CMYToCMYK, 3, 4)                   \
  X(CMYKToCMY, 4, 3)                   \
  X(RGBToCMYK, 3, 4)                   \
  X(CMYKToRGB, 4, 3)
