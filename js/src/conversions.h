// The floats per colour of each model the JavaScript package's conversions name: three for the
// conversions of PIGMORA_TRIPLE_CONVERSIONS, and three or four for those of
// PIGMORA_QUAD_CONVERSIONS. The glue (exports.cpp) checks each width against the function's own
// types; the package's JavaScript is generated from the lists by preprocessing
// conversions.list.in.
#pragma once

#include "colormodels/conversion_list.h"

#define PIGMORA_JS_WIDTH_RGB 3
#define PIGMORA_JS_WIDTH_CMY 3
#define PIGMORA_JS_WIDTH_CMYK 4
