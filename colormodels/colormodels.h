// The whole colour-model library: RGB and its integer and packed forms, HSL, HSV, HCY,
// CIE XYZ, L*a*b* and LCh, CMY, CMYK, YIQ and YUV, linear sRGB, OKLab and OKLCh, Display P3 and
// Rec. 2020, and setting the drawing colour.
//
// Every conversion is a stateless free function that returns a new value and leaves its
// argument unchanged. None validates its input and none clamps unless its comment says so:
// infinities and NaN pass through the arithmetic unreported. Components and constants are
// 32-bit floats, each formula is evaluated in double and rounded to float where assigned.
#pragma once

#include "colormodels/cie.h"
#include "colormodels/draw_color.h"
#include "colormodels/hsl.h"
#include "colormodels/hue_models.h"
#include "colormodels/lch.h"
#include "colormodels/oklab.h"
#include "colormodels/packing.h"
#include "colormodels/print_video.h"
#include "colormodels/rgb_spaces.h"
#include "colormodels/types.h"
