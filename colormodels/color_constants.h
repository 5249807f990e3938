// Every constant of the colour arithmetic, once: the single-colour functions, the vectorised
// kernels and the corrector all read them from here. Each is the 32-bit float nearest to the
// value written (1/3 is 0.33333334), and is widened to double where a formula uses it.
//
// Data only: the kernels are compiled once per instruction set, and a shared inline function
// could have its wide copy picked by the linker for the whole program; constants cannot.
#pragma once

namespace pigmora {

// Fractions of a turn where the hue ramps of HSL turn.
inline constexpr float kOneSixth = 1.0f / 6.0f;
inline constexpr float kOneThird = 1.0f / 3.0f;
inline constexpr float kTwoThirds = 2.0f / 3.0f;

// Luminance weights of red, green and blue (HCY's luma, the corrector's luminance). As floats
// they sum to slightly under 1: magenta's luma is 0.41000003, not 0.41.
inline constexpr float kLumaRed = 0.3f;
inline constexpr float kLumaGreen = 0.59f;
inline constexpr float kLumaBlue = 0.11f;

// D65 white on the 0..100 scale.
inline constexpr float kWhiteX = 95.047f;
inline constexpr float kWhiteY = 100.0f;
inline constexpr float kWhiteZ = 108.883f;

// The sRGB transfer function: a linear toe below the threshold, a 2.4 power above it.
inline constexpr float kEncodedThreshold = 0.04045f;
inline constexpr float kLinearThreshold = 0.0031308f;
inline constexpr float kToeSlope = 12.92f;
inline constexpr float kTransferOffset = 0.055f;
inline constexpr float kTransferScale = 1.055f;
inline constexpr float kGamma = 2.4f;
inline constexpr float kInverseGamma = 5.0f / 12.0f;  // 1/2.4, the float nearest to 0.41666...

// CIE 1976 approximations: below the threshold f is a straight line meeting the cube root.
inline constexpr float kLabThreshold = 0.008856f;
inline constexpr float kLabSlope = 7.787f;
inline constexpr float kLabOffset = 16.0f / 116.0f;

// Linear RGB (0..100) to XYZ before the white point divides, and back; rows are applied left
// to right, a x + b y + c z.
inline constexpr float kRGBToXYZ[3][3] = {
    {0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}};
inline constexpr float kXYZToRGB[3][3] = {
    {3.2406f, -1.5372f, -0.4986f}, {-0.9689f, 1.8758f, 0.0415f}, {0.0557f, -0.2040f, 1.0570f}};

// YIQ: the NTSC matrices.
inline constexpr float kRGBToYIQ[3][3] = {
    {0.299f, 0.587f, 0.114f}, {0.595716f, -0.274453f, -0.321263f}, {0.211456f, -0.522591f, 0.311135f}};
inline constexpr float kYIQToRGB[3][3] = {
    {1.0f, 0.9563f, 0.6210f}, {1.0f, -0.2721f, -0.6474f}, {1.0f, -1.1070f, 1.7046f}};

// YUV: Y from the first YIQ row, U and V scaled by 0.492 and 0.877 and stretched to 1 by
// 1/0.436 and 1/0.615 (the same floats in both directions); back with the inverse weights.
inline constexpr float kUWeight = 0.492f;
inline constexpr float kVWeight = 0.877f;
inline constexpr float kUScale = 2.2935781f;  // 1/0.436
inline constexpr float kVScale = 1.6260163f;  // 1/0.615
inline constexpr float kRedFromV = 1.14f;
inline constexpr float kGreenFromU = 0.395f;
inline constexpr float kGreenFromV = 0.581f;
inline constexpr float kBlueFromU = 2.032f;

}  // namespace pigmora
