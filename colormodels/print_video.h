// The subtractive print models CMY and CMYK, and the analogue video models YIQ and YUV.
//
//   CMY:  each component is 1 - the RGB channel (the conversion is its own inverse).
//   CMYK: K = min(1, c, m, y), so a component above 1 never raises K; K = 1 gives
//         (0, 0, 0, 1), otherwise each ink is (component - K)/(1 - K). Back: component
//         * (1 - K) + K.
//   YIQ:  the FCC NTSC matrix (the I and Q rows sum to zero, so greys carry no chroma) and
//         its inverse to four decimals.
//   YUV:  BT.601 Y, U = 0.492(B - Y), V = 0.877(R - Y), each rescaled to -1..1:
//         (2Y - 1, U * 2.2935781, V * 1.6260163). The factors stand for 1/0.436 and 1/0.615
//         and are used as these exact floats both ways (2.2935781 is one ulp above the float
//         nearest to 1/0.436), so the round trip divides by the same value it multiplied by.
//
// Formulas run in double and are rounded to float where assigned (K, 1 - K, Y of RGBToYUV,
// y, u, v of YUVToRGB, and the results); matrix rows are summed left to right. Nothing is
// validated or clamped.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

ColorTriple RGBToCMY(const ColorTriple& rgb);
ColorTriple CMYToRGB(const ColorTriple& cmy);
ColorQuad CMYToCMYK(const ColorTriple& cmy);
ColorTriple CMYKToCMY(const ColorQuad& cmyk);
ColorQuad RGBToCMYK(const ColorTriple& rgb);   // CMYToCMYK(RGBToCMY(rgb))
ColorTriple CMYKToRGB(const ColorQuad& cmyk);  // CMYToRGB(CMYKToCMY(cmyk))
ColorTriple RGBToYIQ(const ColorTriple& rgb);
ColorTriple YIQToRGB(const ColorTriple& yiq);
ColorTriple RGBToYUV(const ColorTriple& rgb);
ColorTriple YUVToRGB(const ColorTriple& yuv);

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void RGBToCMY(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void CMYToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToYIQ(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void YIQToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToYUV(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void YUVToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
