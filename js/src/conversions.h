// The conversions of the JavaScript package: those between models of floats,
// PIGMORA_TRIPLE_CONVERSIONS (with span forms) and PIGMORA_QUAD_CONVERSIONS (colour by colour). The
// integer forms of PIGMORA_PACKING_CONVERSIONS are left out: a Float32Array of colours is what the
// package converts, and JavaScript's typed arrays already turn floats into bytes and back. The
// module's functions (exports.cpp), the catalogue its JavaScript is generated from
// (tools/catalogue_json.cpp) and the golden files of its tests (test/golden_writer.cpp) all follow
// this list.
#pragma once

#include "colormodels/catalogue.h"
#include "colormodels/conversion_list.h"

#define PIGMORA_JS_CONVERSIONS(X) PIGMORA_TRIPLE_CONVERSIONS(X) PIGMORA_QUAD_CONVERSIONS(X)
