#include "colormodels/rgb_spaces.h"

#include "colormodels/color_constants.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/internal/srgb_transfer.h"

namespace pigmora {

namespace {

// Each channel through `transfer`.
template <float (*transfer)(float)>
ColorTriple EachChannel(const ColorTriple& color) {
  return {transfer(color[0]), transfer(color[1]), transfer(color[2])};
}

// A linear triple through a matrix of doubles, rounded to float.
ColorTriple Through(const double (&matrix)[3][3], const ColorTriple& linear) {
  const double x = linear[0];
  const double y = linear[1];
  const double z = linear[2];
  return {static_cast<float>(MatrixRow(matrix[0], x, y, z)), static_cast<float>(MatrixRow(matrix[1], x, y, z)),
          static_cast<float>(MatrixRow(matrix[2], x, y, z))};
}

}  // namespace

ColorTriple RGBToLinearRGB(const ColorTriple& rgb) {
  return EachChannel<LineariseSRGBSigned>(rgb);
}
ColorTriple LinearRGBToRGB(const ColorTriple& linear) {
  return EachChannel<EncodeSRGBSigned>(linear);
}

ColorTriple RGBToDisplayP3(const ColorTriple& rgb) {
  return EachChannel<EncodeSRGBSigned>(Through(kSRGBToDisplayP3, EachChannel<LineariseSRGBSigned>(rgb)));
}
ColorTriple DisplayP3ToRGB(const ColorTriple& p3) {
  return EachChannel<EncodeSRGBSigned>(Through(kDisplayP3ToSRGB, EachChannel<LineariseSRGBSigned>(p3)));
}

ColorTriple RGBToRec2020(const ColorTriple& rgb) {
  return EachChannel<EncodeGamma24Signed>(Through(kSRGBToRec2020, EachChannel<LineariseSRGBSigned>(rgb)));
}
ColorTriple Rec2020ToRGB(const ColorTriple& rec2020) {
  return EachChannel<EncodeSRGBSigned>(Through(kRec2020ToSRGB, EachChannel<DecodeGamma24Signed>(rec2020)));
}

}  // namespace pigmora
