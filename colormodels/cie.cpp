/*
 * Converts colours between RGB and Lab by way of XYZ, which both directions pass through. Each
 * step widens its float inputs with D, works in double and rounds back to float at fixed points,
 * so moving or dropping a cast can change the last bits of a result. The functions share no state
 * beyond the constants.
 */
#include "colormodels/cie.h"

#include <cmath>

#include "colormodels/color_constants.h"

namespace pigmora {

namespace {

// float -> double, to keep every formula below in double precision.
constexpr double D(float value) {
  return value;
}

// A negative or NaN channel fails the comparison and takes the straight line, so pow never gets a
// negative base.
float Linearise(float channel) {
  if (channel > kEncodedThreshold)
    return static_cast<float>(std::pow((D(channel) + D(kTransferOffset)) / D(kTransferScale), D(kGamma)));
  return static_cast<float>(D(channel) / D(kToeSlope));
}

float Encode(float linear) {
  if (linear > kLinearThreshold)
    return static_cast<float>(D(kTransferScale) * std::pow(D(linear), D(kInverseGamma)) - D(kTransferOffset));
  return static_cast<float>(D(kToeSlope) * D(linear));
}

float LabF(float t) {
  if (t > kLabThreshold) return static_cast<float>(std::pow(D(t), D(kOneThird)));
  return static_cast<float>(D(kLabSlope) * D(t) + D(kLabOffset));
}

// The branch is chosen on the cube, not on f: 0.2 cubes to 0.008, below the threshold, so the line
// gives (0.2 - 0.13793) / 7.787, about 0.00797.
float LabFInverse(float f) {
  const double cube = D(f) * D(f) * D(f);
  if (cube > D(kLabThreshold)) return static_cast<float>(cube);
  return static_cast<float>((D(f) - D(kLabOffset)) / D(kLabSlope));
}

// One matrix row applied left to right: a*x + b*y + c*z.
double Row(const float (&row)[3], float x, float y, float z) {
  return D(row[0]) * D(x) + D(row[1]) * D(y) + D(row[2]) * D(z);
}

}  // namespace

ColorTriple RGBToXYZ(const ColorTriple& rgb) {
  const float red = static_cast<float>(D(Linearise(rgb[0])) * 100.0);
  const float green = static_cast<float>(D(Linearise(rgb[1])) * 100.0);
  const float blue = static_cast<float>(D(Linearise(rgb[2])) * 100.0);
  return {static_cast<float>(Row(kRGBToXYZ[0], red, green, blue) / D(kWhiteX)),
          static_cast<float>(Row(kRGBToXYZ[1], red, green, blue) / D(kWhiteY)),
          static_cast<float>(Row(kRGBToXYZ[2], red, green, blue) / D(kWhiteZ))};
}

ColorTriple XYZToRGB(const ColorTriple& xyz) {
  // Dividing by 100 here brings the linear channels out in 0..1, the scale Encode's threshold
  // expects; a relative X of 1 becomes 0.95047.
  const float x = static_cast<float>(D(xyz[0]) * D(kWhiteX) / 100.0);
  const float y = static_cast<float>(D(xyz[1]) * D(kWhiteY) / 100.0);
  const float z = static_cast<float>(D(xyz[2]) * D(kWhiteZ) / 100.0);
  const float red = static_cast<float>(Row(kXYZToRGB[0], x, y, z));
  const float green = static_cast<float>(Row(kXYZToRGB[1], x, y, z));
  const float blue = static_cast<float>(Row(kXYZToRGB[2], x, y, z));
  return {Encode(red), Encode(green), Encode(blue)};
}

ColorTriple XYZToLab(const ColorTriple& xyz) {
  // Held as doubles so that the differences below are not rounded before scaling; equal X and Y
  // give an a* of exactly 0.
  const double fx = LabF(xyz[0]);
  const double fy = LabF(xyz[1]);
  const double fz = LabF(xyz[2]);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

ColorTriple LabToXYZ(const ColorTriple& lab) {
  // fx and fz build on the already rounded fy, so an a* or b* of 0 reproduces it exactly.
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

}  // namespace pigmora
