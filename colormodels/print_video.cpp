/*
 * Converts single colours between RGB and the CMY, CMYK, YIQ and YUV models. CMYK is reached
 * through CMY in both directions, while YIQ is one matrix product each way. YUV borrows the luma
 * row of the YIQ matrix and derives its two colour differences from that.
 */
#include "colormodels/print_video.h"

#include "colormodels/color_constants.h"

namespace pigmora {

namespace {

constexpr double D(float value) {
  return value;
}

float Complement(float component) {
  return static_cast<float>(1.0 - D(component));
}

// One matrix row applied left to right: a*x + b*y + c*z, rounded to float.
float Row(const float (&row)[3], const ColorTriple& v) {
  // Each factor is widened before multiplying, so products and sums are formed in double and only
  // the total is rounded.
  return static_cast<float>(D(row[0]) * D(v[0]) + D(row[1]) * D(v[1]) + D(row[2]) * D(v[2]));
}

}  // namespace

ColorTriple RGBToCMY(const ColorTriple& rgb) {
  return {Complement(rgb[0]), Complement(rgb[1]), Complement(rgb[2])};
}
ColorTriple CMYToRGB(const ColorTriple& cmy) {
  return RGBToCMY(cmy);
}

ColorQuad CMYToCMYK(const ColorTriple& cmy) {
  // Only a smaller component replaces K: one above 1 (or NaN) never moves it.
  float key = 1.0f;
  for (const float component : cmy) {
    if (component < key) key = component;
  }
  // Without this early return, K = 1 would make white zero and the inks would divide by it.
  if (key == 1.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
  const double k = key;
  // CMYKToCMY rounds 1 - K to float in the same way, so both directions scale by the same value.
  // For CMY (0.25, 0.5, 1), K is 0.25, white 0.75 and the inks 0, 1/3 and 1.
  const double white = static_cast<float>(1.0 - k);
  const auto ink = [k, white](float component) { return static_cast<float>((D(component) - k) / white); };
  return {ink(cmy[0]), ink(cmy[1]), ink(cmy[2]), key};
}

ColorTriple CMYKToCMY(const ColorQuad& cmyk) {
  const double k = cmyk[3];
  const double white = static_cast<float>(1.0 - k);
  const auto component = [k, white](float ink) { return static_cast<float>(D(ink) * white + k); };
  return {component(cmyk[0]), component(cmyk[1]), component(cmyk[2])};
}

ColorQuad RGBToCMYK(const ColorTriple& rgb) {
  return CMYToCMYK(RGBToCMY(rgb));
}
ColorTriple CMYKToRGB(const ColorQuad& cmyk) {
  return CMYToRGB(CMYKToCMY(cmyk));
}

ColorTriple RGBToYIQ(const ColorTriple& rgb) {
  return {Row(kRGBToYIQ[0], rgb), Row(kRGBToYIQ[1], rgb), Row(kRGBToYIQ[2], rgb)};
}

ColorTriple YIQToRGB(const ColorTriple& yiq) {
  return {Row(kYIQToRGB[0], yiq), Row(kYIQToRGB[1], yiq), Row(kYIQToRGB[2], yiq)};
}

ColorTriple RGBToYUV(const ColorTriple& rgb) {
  const double y = Row(kRGBToYIQ[0], rgb);
  const double u = D(kUWeight) * (D(rgb[2]) - y) * D(kUScale);
  const double v = D(kVWeight) * (D(rgb[0]) - y) * D(kVScale);
  // Luma 0..1 is stretched to -1..1, so black gives -1; y itself stays unstretched for the
  // differences above.
  return {static_cast<float>(2.0 * y - 1.0), static_cast<float>(u), static_cast<float>(v)};
}

ColorTriple YUVToRGB(const ColorTriple& yuv) {
  // Undoes the stretch and the two scales first, because the coefficients below apply to plain Y,
  // U and V. A stored 0 becomes y = 0.5.
  const double y = static_cast<float>((D(yuv[0]) + 1.0) / 2.0);
  const double u = static_cast<float>(D(yuv[1]) / D(kUScale));
  const double v = static_cast<float>(D(yuv[2]) / D(kVScale));
  return {static_cast<float>(y + D(kRedFromV) * v), static_cast<float>(y - D(kGreenFromU) * u - D(kGreenFromV) * v),
          static_cast<float>(y + D(kBlueFromU) * u)};
}

}  // namespace pigmora
