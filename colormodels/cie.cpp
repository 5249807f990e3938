#include "colormodels/cie.h"

#include <cmath>

#include "colormodels/batch.h"

namespace pigmora {

namespace {

// D65 white on the 0..100 scale.
constexpr float kWhiteX = 95.047f;
constexpr float kWhiteY = 100.0f;
constexpr float kWhiteZ = 108.883f;

// The sRGB transfer function: a linear toe below the threshold, a 2.4 power above it.
constexpr float kEncodedThreshold = 0.04045f;
constexpr float kLinearThreshold = 0.0031308f;
constexpr float kToeSlope = 12.92f;
constexpr float kOffset = 0.055f;
constexpr float kScale = 1.055f;
constexpr float kGamma = 2.4f;
constexpr float kInverseGamma = 5.0f / 12.0f;  // 1/2.4, the float nearest to 0.41666...

// CIE 1976 approximations: below the threshold f is a straight line meeting the cube root.
constexpr float kLabThreshold = 0.008856f;
constexpr float kLabSlope = 7.787f;
constexpr float kLabOffset = 16.0f / 116.0f;
constexpr float kOneThird = 1.0f / 3.0f;

// float -> double, to keep every formula below in double precision.
constexpr double D(float value) {
  return value;
}

float Linearise(float channel) {
  if (channel > kEncodedThreshold)
    return static_cast<float>(std::pow((D(channel) + D(kOffset)) / D(kScale), D(kGamma)));
  return static_cast<float>(D(channel) / D(kToeSlope));
}

float Encode(float linear) {
  if (linear > kLinearThreshold)
    return static_cast<float>(D(kScale) * std::pow(D(linear), D(kInverseGamma)) - D(kOffset));
  return static_cast<float>(D(kToeSlope) * D(linear));
}

float LabF(float t) {
  if (t > kLabThreshold) return static_cast<float>(std::pow(D(t), D(kOneThird)));
  return static_cast<float>(D(kLabSlope) * D(t) + D(kLabOffset));
}

float LabFInverse(float f) {
  const double cube = D(f) * D(f) * D(f);
  if (cube > D(kLabThreshold)) return static_cast<float>(cube);
  return static_cast<float>((D(f) - D(kLabOffset)) / D(kLabSlope));
}

// One matrix row applied left to right: a*x + b*y + c*z.
double Row(float a, float b, float c, float x, float y, float z) {
  return D(a) * D(x) + D(b) * D(y) + D(c) * D(z);
}

}  // namespace

ColorTriple RGBToXYZ(const ColorTriple& rgb) {
  const float red = static_cast<float>(D(Linearise(rgb[0])) * 100.0);
  const float green = static_cast<float>(D(Linearise(rgb[1])) * 100.0);
  const float blue = static_cast<float>(D(Linearise(rgb[2])) * 100.0);
  return {static_cast<float>(Row(0.4124f, 0.3576f, 0.1805f, red, green, blue) / D(kWhiteX)),
          static_cast<float>(Row(0.2126f, 0.7152f, 0.0722f, red, green, blue) / D(kWhiteY)),
          static_cast<float>(Row(0.0193f, 0.1192f, 0.9505f, red, green, blue) / D(kWhiteZ))};
}

ColorTriple XYZToRGB(const ColorTriple& xyz) {
  const float x = static_cast<float>(D(xyz[0]) * D(kWhiteX) / 100.0);
  const float y = static_cast<float>(D(xyz[1]) * D(kWhiteY) / 100.0);
  const float z = static_cast<float>(D(xyz[2]) * D(kWhiteZ) / 100.0);
  const float red = static_cast<float>(Row(3.2406f, -1.5372f, -0.4986f, x, y, z));
  const float green = static_cast<float>(Row(-0.9689f, 1.8758f, 0.0415f, x, y, z));
  const float blue = static_cast<float>(Row(0.0557f, -0.2040f, 1.0570f, x, y, z));
  return {Encode(red), Encode(green), Encode(blue)};
}

ColorTriple XYZToLab(const ColorTriple& xyz) {
  const double fx = LabF(xyz[0]);
  const double fy = LabF(xyz[1]);
  const double fz = LabF(xyz[2]);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

ColorTriple LabToXYZ(const ColorTriple& lab) {
  const float fy = static_cast<float>((D(lab[0]) + 16.0) / 116.0);
  const float fx = static_cast<float>(D(lab[1]) / 500.0 + D(fy));
  const float fz = static_cast<float>(D(fy) - D(lab[2]) / 200.0);
  return {LabFInverse(fx), LabFInverse(fy), LabFInverse(fz)};
}

ColorTriple RGBToLab(const ColorTriple& rgb) {
  return XYZToLab(RGBToXYZ(rgb));
}
ColorTriple LabToRGB(const ColorTriple& lab) {
  return XYZToRGB(LabToXYZ(lab));
}

void RGBToXYZ(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<RGBToXYZ>(kernels::ActiveKernels().RGBToXYZ, in, out);
}
void XYZToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<XYZToRGB>(kernels::ActiveKernels().XYZToRGB, in, out);
}
void XYZToLab(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<XYZToLab>(kernels::ActiveKernels().XYZToLab, in, out);
}
void LabToXYZ(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<LabToXYZ>(kernels::ActiveKernels().LabToXYZ, in, out);
}
void RGBToLab(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<RGBToLab>(kernels::ActiveKernels().RGBToLab, in, out);
}
void LabToRGB(std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RunKernel<LabToRGB>(kernels::ActiveKernels().LabToRGB, in, out);
}

}  // namespace pigmora
