// The round trips of the colour models in one table: each conversion pair, the colours it is
// tried on, how far a colour may come back from where it started, and why that far. The tests
// walk the grid each row names; the fuzzer holds the same tolerances for any colour in 0..1.
// Every model of colormodels/conversion_list.h but RGB has a row named after it
// (round_trip_test.cpp does not compile otherwise).
// A ulp of 1 is 2^-23, about 1.2e-7.
#pragma once

#include "colormodels/cie.h"
#include "colormodels/hsl.h"
#include "colormodels/hue_models.h"
#include "colormodels/lch.h"
#include "colormodels/oklab.h"
#include "colormodels/print_video.h"
#include "colormodels/rgb_spaces.h"
#include "colormodels/types.h"

namespace pigmora::testing {

struct RoundTrip {
  const char* name;
  ColorTriple (*forward)(const ColorTriple&);
  ColorTriple (*back)(const ColorTriple&);
  int gridSteps;     // the input domain: every RGB colour whose channels are multiples of 1/gridSteps in 0..1
  double tolerance;  // the largest difference allowed in any channel
  const char* reason;
};

// CMYK's four components do not fit a triple, so its whole trip is the step back.
inline ColorTriple Unchanged(const ColorTriple& rgb) {
  return rgb;
}
inline ColorTriple ThroughCMYK(const ColorTriple& rgb) {
  return CMYKToRGB(RGBToCMYK(rgb));
}

// 32 steps give 35,937 colours: every sector of the hue, every tie between channels, and the
// hues between magenta and red.
inline constexpr int kRoundTripGridSteps = 32;

// LCh is the polar form of L*a*b*, so its trip runs from RGB through L*a*b*.
inline ColorTriple RGBToLabToLCh(const ColorTriple& rgb) {
  return LabToLCh(RGBToLab(rgb));
}
inline ColorTriple LChToLabToRGB(const ColorTriple& lch) {
  return LabToRGB(LChToLab(lch));
}

inline constexpr RoundTrip kRoundTrips[] = {
    {"HSL", &RGBToHSL, &HSLToRGB, kRoundTripGridSteps, 1e-6,
     "the hue passes the float constants 1/6, 1/3 and 2/3, each a few ulps off its fraction, and every "
     "step rounds to float: up to about 5 ulps of 1 (5.4e-7), held to the bound of HSV and HCY"},
    {"HSV", &RGBToHSV, &HSVToRGB, kRoundTripGridSteps, 1e-6,
     "the hue is rounded to a float fraction of a turn and multiplied back by 6, and h6, f, p, q and t "
     "each round to float: up to 3 ulps of 1 (3.6e-7)"},
    {"HCY", &RGBToHCY, &HCYToRGB, kRoundTripGridSteps, 1e-6,
     "hue, chroma and luma each round to float, and the luma difference is added back to every channel: "
     "up to 2 ulps of 1 (2.4e-7)"},
    {"XYZ", &RGBToXYZ, &XYZToRGB, kRoundTripGridSteps, 4e-4,
     "the sRGB matrix and its inverse, each to four decimals, are not exact inverses: saturated colours "
     "come back up to 3.0e-4 off"},
    {"Lab", &RGBToLab, &LabToRGB, kRoundTripGridSteps, 4e-4,
     "the sRGB matrix and its inverse, each to four decimals, are not exact inverses: saturated colours "
     "come back up to 3.0e-4 off"},
    {"CMY", &RGBToCMY, &CMYToRGB, kRoundTripGridSteps, 1e-7,
     "1 - c rounds to float, so a channel loses what lies below half an ulp of 1 (a tiny channel comes "
     "back 0): under an ulp of 1, and nothing at all for the grid's channels"},
    {"CMYK", &Unchanged, &ThroughCMYK, kRoundTripGridSteps, 1e-7,
     "as CMY, and K, 1 - K and each ink's (c - K)/(1 - K) and c(1 - K) + K round to float: under an ulp "
     "of 1"},
    {"YIQ", &RGBToYIQ, &YIQToRGB, kRoundTripGridSteps, 2e-5,
     "the inverse matrix is given to four decimals, so it undoes the forward one only to about 1.3e-5 "
     "(yellow)"},
    {"YUV", &RGBToYUV, &YUVToRGB, kRoundTripGridSteps, 3e-4,
     "the weights back (1.14, 0.395, 0.581, 2.032) are the inverses only to three decimals: yellow comes "
     "back 2.3e-4 off"},
    {"LinearRGB", &RGBToLinearRGB, &LinearRGBToRGB, kRoundTripGridSteps, 1e-7,
     "the linear channel rounds to float and the curve back runs in double: a dark channel comes back "
     "1.5e-8 off"},
    {"OKLab", &RGBToOKLab, &OKLabToRGB, kRoundTripGridSteps, 3e-6,
     "the published inverse matrices, to ten decimals, undo M1 and M2 only to about 1e-7 in a linear "
     "channel, which the sRGB toe multiplies by 12.92 in a dark one: up to 2.0e-6"},
    {"OKLCh", &RGBToOKLCh, &OKLChToRGB, kRoundTripGridSteps, 4e-6,
     "as OKLab, and chroma and hue round to float: up to 2.7e-6"},
    {"LCh", &RGBToLabToLCh, &LChToLabToRGB, kRoundTripGridSteps, 4e-4,
     "the trip runs through L*a*b*, whose four-decimal sRGB matrices bring saturated colours back up to "
     "3.1e-4 off; the polar steps add under 1e-6"},
    {"DisplayP3", &RGBToDisplayP3, &DisplayP3ToRGB, kRoundTripGridSteps, 1e-6,
     "the matrices are exact inverses; the linear channels round to float on each side, and the inverse "
     "matrix's differences of near terms with the sRGB toe magnify that: up to 3.7e-7"},
    {"Rec2020", &RGBToRec2020, &Rec2020ToRGB, kRoundTripGridSteps, 2e-6,
     "the matrices are exact inverses, but the inverse subtracts terms of up to 1.7 times the channels, so "
     "the float rounding of the encoded Rec. 2020 channels shows, times 12.92 in a dark sRGB channel: up to "
     "1.6e-6"},
};

}  // namespace pigmora::testing
