// The whole colour-model library: RGB and its integer and packed forms, HSL, HSV, HCY,
// CIE XYZ, L*a*b* and LCh, CMY, CMYK, YIQ and YUV, linear sRGB, OKLab and OKLCh, Display P3 and
// Rec. 2020, and the colour differences.
//
// Every conversion is a stateless free function that returns a new value and leaves its
// argument unchanged. None validates its input and none clamps unless its comment says so:
// infinities and NaN pass through the arithmetic unreported. Components and constants are
// 32-bit floats (but for the matrices of the CSS Color 4 spaces and OKLab, which are doubles), each
// formula is evaluated in double and rounded to float where assigned.
#pragma once

#include "cie.h"
#include "difference.h"
#include "hsl.h"
#include "hue_models.h"
#include "lch.h"
#include "oklab.h"
#include "packing.h"
#include "print_video.h"
#include "rgb_spaces.h"
#include "types.h"
