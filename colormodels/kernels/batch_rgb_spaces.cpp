// Linear sRGB, Display P3 and Rec. 2020 kernels: the single-colour steps of rgb_spaces.cpp plane by
// plane. The transfer curves come from transfer_planes.h, bit for bit the single-colour curves;
// the matrices are the same double expressions, rounded to float alike.
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"
#include "colormodels/kernels/transfer_planes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// Three linear planes through a matrix of doubles, each result rounded to float.
void MatrixPlanes(const double (&matrix)[3][3], const Planes& in, Planes& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double x = in.c0[i];
    const double y = in.c1[i];
    const double z = in.c2[i];
    out.c0[i] = static_cast<float>(MatrixRow(matrix[0], x, y, z));
    out.c1[i] = static_cast<float>(MatrixRow(matrix[1], x, y, z));
    out.c2[i] = static_cast<float>(MatrixRow(matrix[2], x, y, z));
  }
}

// decode, matrix, encode: the shape of every conversion between two RGB spaces.
template <void (*Decode)(const Planes&, Planes&, std::size_t), const double (&kMatrix)[3][3],
          void (*Encode)(const Planes&, Planes&, std::size_t)>
void BetweenSpaces(const Planes& in, Planes& out, std::size_t n) {
  Planes linear;
  Planes converted;
  Decode(in, linear, n);
  MatrixPlanes(kMatrix, linear, converted, n);
  Encode(converted, out, n);
}

void Gamma24DecodePlane(const float* in, float* out, std::size_t n) {
  TransferPlane<Gamma24Decode>(in, out, n);
}
void Gamma24EncodePlane(const float* in, float* out, std::size_t n) {
  TransferPlane<Gamma24Encode>(in, out, n);
}

}  // namespace

void Gamma24DecodeChannel(const float* in, float* out, std::size_t count) {
  ForEachChannelBlock(in, out, count, Gamma24DecodePlane);
}
void Gamma24EncodeChannel(const float* in, float* out, std::size_t count) {
  ForEachChannelBlock(in, out, count, Gamma24EncodePlane);
}

void RGBToLinearRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, LineariseSignedPlanes);
}
void LinearRGBToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, EncodeSignedPlanes);
}

void RGBToDisplayP3(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<LineariseSignedPlanes, kSRGBToDisplayP3, EncodeSignedPlanes>);
}
void DisplayP3ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<LineariseSignedPlanes, kDisplayP3ToSRGB, EncodeSignedPlanes>);
}

void RGBToRec2020(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference,
               BetweenSpaces<LineariseSignedPlanes, kSRGBToRec2020, SignedPowerPlanes<Gamma24Encode>>);
}
void Rec2020ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference,
               BetweenSpaces<SignedPowerPlanes<Gamma24Decode>, kRec2020ToSRGB, EncodeSignedPlanes>);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
