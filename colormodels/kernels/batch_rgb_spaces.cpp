// Linear sRGB, Display P3 and Rec. 2020 kernels: the single-colour steps of rgb_spaces.cpp plane by
// plane. Every step is the library's own double arithmetic (css_transfer.h, exact_steps.h), no
// library function, so each colour gives the single-colour bits.
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// Each channel through `transfer`, rounded to float.
template <double (*Transfer)(double)>
void EachChannel(const Planes& in, Planes& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out.c0[i] = static_cast<float>(Transfer(in.c0[i]));
    out.c1[i] = static_cast<float>(Transfer(in.c1[i]));
    out.c2[i] = static_cast<float>(Transfer(in.c2[i]));
  }
}

// Decode, matrix, encode, in double: the shape of every conversion between two RGB spaces.
template <double (*Decode)(double), const double (&kMatrix)[3][3], double (*Encode)(double)>
void BetweenSpaces(const Planes& in, Planes& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double x = Decode(in.c0[i]);
    const double y = Decode(in.c1[i]);
    const double z = Decode(in.c2[i]);
    out.c0[i] = static_cast<float>(Encode(MatrixRow(kMatrix[0], x, y, z)));
    out.c1[i] = static_cast<float>(Encode(MatrixRow(kMatrix[1], x, y, z)));
    out.c2[i] = static_cast<float>(Encode(MatrixRow(kMatrix[2], x, y, z)));
  }
}

}  // namespace

void RGBToLinearRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, EachChannel<LineariseCSS>);
}
void LinearRGBToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, EachChannel<EncodeCSS>);
}
void RGBToDisplayP3(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<LineariseCSS, kSRGBToDisplayP3, EncodeCSS>);
}
void DisplayP3ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<LineariseCSS, kDisplayP3ToSRGB, EncodeCSS>);
}
void RGBToRec2020(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<LineariseCSS, kSRGBToRec2020, EncodeRec2020>);
}
void Rec2020ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<DecodeRec2020, kRec2020ToSRGB, EncodeCSS>);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
