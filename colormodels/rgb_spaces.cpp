/*
 * Converts single colours between companded sRGB and linear sRGB, Display P3 or Rec. 2020. The
 * linear pair applies only the transfer curve to each channel. The other four share one template
 * that decodes, multiplies by a matrix and encodes, with the curves and matrix fixed at compile
 * time.
 */
#include "colormodels/rgb_spaces.h"

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"

namespace pigmora {

namespace {

// Decode each channel, apply the matrix, encode each channel, all in double; round to float.
template <double (*Decode)(double), const double (&kMatrix)[3][3], double (*Encode)(double)>
ColorTriple BetweenSpaces(const ColorTriple& color) {
  // All three channels are decoded before any row is applied, since each output mixes all of them
  // and the matrices hold for linear light only.
  const double x = Decode(color[0]);
  const double y = Decode(color[1]);
  const double z = Decode(color[2]);
  return {static_cast<float>(Encode(MatrixRow(kMatrix[0], x, y, z))),
          static_cast<float>(Encode(MatrixRow(kMatrix[1], x, y, z))),
          static_cast<float>(Encode(MatrixRow(kMatrix[2], x, y, z)))};
}

}  // namespace

ColorTriple RGBToLinearRGB(const ColorTriple& rgb) {
  // Channels are independent here: 0.5 becomes about 0.214, and -0.5 about -0.214.
  return {static_cast<float>(LineariseCSS(double{rgb[0]})), static_cast<float>(LineariseCSS(double{rgb[1]})),
          static_cast<float>(LineariseCSS(double{rgb[2]}))};
}
ColorTriple LinearRGBToRGB(const ColorTriple& linear) {
  return {static_cast<float>(EncodeCSS(double{linear[0]})), static_cast<float>(EncodeCSS(double{linear[1]})),
          static_cast<float>(EncodeCSS(double{linear[2]}))};
}

ColorTriple RGBToDisplayP3(const ColorTriple& rgb) {
  // Both ends use the same curve, so only the matrix tells the two P3 directions apart.
  return BetweenSpaces<LineariseCSS<double>, kSRGBToDisplayP3, EncodeCSS<double>>(rgb);
}
ColorTriple DisplayP3ToRGB(const ColorTriple& p3) {
  return BetweenSpaces<LineariseCSS<double>, kDisplayP3ToSRGB, EncodeCSS<double>>(p3);
}
ColorTriple RGBToRec2020(const ColorTriple& rgb) {
  // The curves differ at the two ends, so the reverse conversion must swap them as well as the
  // matrix: it decodes with the Rec. 2020 curve and encodes with the sRGB one.
  return BetweenSpaces<LineariseCSS<double>, kSRGBToRec2020, EncodeRec2020<double>>(rgb);
}
ColorTriple Rec2020ToRGB(const ColorTriple& rec2020) {
  return BetweenSpaces<DecodeRec2020<double>, kRec2020ToSRGB, EncodeCSS<double>>(rec2020);
}

}  // namespace pigmora
