// Linear sRGB, Display P3 and Rec. 2020 kernels: the single-colour steps of rgb_spaces.cpp in
// double lanes. Every step is the library's own double arithmetic (css_transfer.h,
// exact_steps.h), written once for a double and a vector of doubles, so each colour gives the
// single-colour bits.
#include <cstddef>

#include "colormodels/color_constants.h"
#include "colormodels/internal/css_transfer.h"
#include "colormodels/internal/exact_steps.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/double_lanes.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// Each channel through `transfer`.
template <Doubles (*Transfer)(Doubles)>
void EachChannel(const Planes& in, Planes& out, std::size_t n) {
  EachHalfInDouble(
      in, out, n, [](const HalfTriple& t) __attribute__((always_inline)) {
        return HalfTriple{Transfer(t.c0), Transfer(t.c1), Transfer(t.c2)};
      });
}

// Decode, matrix, encode: the shape of every conversion between two RGB spaces.
template <Doubles (*Decode)(Doubles), const double (&kMatrix)[3][3], Doubles (*Encode)(Doubles)>
void BetweenSpaces(const Planes& in, Planes& out, std::size_t n) {
  EachHalfInDouble(
      in, out, n, [](const HalfTriple& t) __attribute__((always_inline)) {
        const HalfTriple linear = TimesMatrix(kMatrix, HalfTriple{Decode(t.c0), Decode(t.c1), Decode(t.c2)});
        return HalfTriple{Encode(linear.c0), Encode(linear.c1), Encode(linear.c2)};
      });
}

constexpr auto kLinearise = LineariseCSS<Doubles>;
constexpr auto kEncode = EncodeCSS<Doubles>;
constexpr auto kDecodeRec2020 = DecodeRec2020<Doubles>;
constexpr auto kEncodeRec2020 = EncodeRec2020<Doubles>;

}  // namespace

void RGBToLinearRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, EachChannel<kLinearise>);
}
void LinearRGBToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, EachChannel<kEncode>);
}
void RGBToDisplayP3(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<kLinearise, kSRGBToDisplayP3, kEncode>);
}
void DisplayP3ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<kLinearise, kDisplayP3ToSRGB, kEncode>);
}
void RGBToRec2020(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<kLinearise, kSRGBToRec2020, kEncodeRec2020>);
}
void Rec2020ToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, BetweenSpaces<kDecodeRec2020, kRec2020ToSRGB, kEncode>);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
