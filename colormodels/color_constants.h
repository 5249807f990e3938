// Every constant of the colour arithmetic, once: the single-colour functions, the vectorised
// kernels and the corrector all read them from here. Each is the 32-bit float nearest to the
// value written (1/3 is 0.33333334), and is widened to double where a formula uses it, except the
// matrices of the CSS Color 4 spaces and OKLab at the end, which are doubles.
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

// The spaces of CSS Color Module Level 4, whose matrices are given at full precision, so they
// are doubles: each the double nearest to the exact product of the document's rational matrices
// (linear sRGB to XYZ, then XYZ to the other space's linear RGB, both D65). Rows apply left to
// right, a r + b g + c b.
inline constexpr double kSRGBToDisplayP3[3][3] = {{0.8224619687143623, 0.17753803128563775, 0.0},
                                                  {0.03319419885096162, 0.9668058011490384, 0.0},
                                                  {0.017082630721120033, 0.07239744066396347, 0.9105199286149165}};
inline constexpr double kDisplayP3ToSRGB[3][3] = {{1.2249401762805598, -0.22494017628055996, 0.0},
                                                  {-0.04205695470968816, 1.042056954709688, 0.0},
                                                  {-0.019637554590334432, -0.07863604555063189, 1.0982736001409663}};
inline constexpr double kSRGBToRec2020[3][3] = {{0.627403895934699, 0.3292830383778837, 0.043313065687417225},
                                                {0.06909728935823208, 0.9195403950754587, 0.011362315566309178},
                                                {0.01639143887515028, 0.08801330787722575, 0.895595253247624}};
inline constexpr double kRec2020ToSRGB[3][3] = {{1.6604910021084345, -0.5876411387885495, -0.07284986331988488},
                                                {-0.12455047452159074, 1.1328998971259603, -0.008349422604369477},
                                                {-0.018150763354905303, -0.10057889800800739, 1.1187296613629127}};

// OKLab as its author published it, from linear sRGB: M1 to the LMS cone responses, whose cube
// roots M2 takes to L, a and b; and back, the inverse of M2 and of M1, each to the ten decimals
// published (doubles nearest to them).
inline constexpr double kLinearSRGBToLMS[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                                  {0.2119034982, 0.6806995451, 0.1073969566},
                                                  {0.0883024619, 0.2817188376, 0.6299787005}};
inline constexpr double kLMSRootToOKLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                                 {1.9779984951, -2.4285922050, 0.4505937099},
                                                 {0.0259040371, 0.7827717662, -0.8086757660}};
inline constexpr double kOKLabToLMSRoot[3][3] = {
    {1.0, 0.3963377774, 0.2158037573}, {1.0, -0.1055613458, -0.0638541728}, {1.0, -0.0894841775, -1.2914855480}};
inline constexpr double kLMSToLinearSRGB[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                                  {-1.2684380046, 2.6097574011, -0.3413193965},
                                                  {-0.0041960863, -0.7034186147, 1.7076147010}};

}  // namespace pigmora
