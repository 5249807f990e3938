// The whole colour-model library: RGB and its integer and packed forms, HSL, HSV, HCY,
// CIE XYZ and L*a*b*, CMY, CMYK, YIQ and YUV, and the colour differences.
//
// Every conversion is a stateless free function that returns a new value and leaves its
// argument unchanged. None validates its input and none clamps unless its comment says so:
// infinities and NaN pass through the arithmetic unreported. Components and constants are
// 32-bit floats, each formula is evaluated in double and rounded to float where assigned.
#pragma once

#include "cie.h"
#include "difference.h"
#include "hsl.h"
#include "hue_models.h"
#include "packing.h"
#include "print_video.h"
#include "types.h"
