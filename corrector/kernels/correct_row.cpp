// The corrector's row kernel, compiled once per instruction set (PIGMORA_ISA names the
// namespace). A row goes through in blocks of pixels: the channels of a block are looked up in
// their tables with plain loads (look_up_curves.cpp), then the luminance steps run on a vector
// of pixels at a time in the lanes of simd/lanes.h, and the bytes go back into the pixels
// straight from the vector registers (simd/words.h).
//
// Every step rounds where the single-colour steps of corrector/internal/levels_steps.h round. Two
// kinds of step run in fewer or narrower operations than written there, with the same results:
//
// - A sum or difference of two floats evaluated in double and rounded to float is the float sum
//   or difference, rounded once: double carries more than 2 * 24 + 2 significant bits, so its
//   rounding never moves the float one (the known result on double rounding of the basic
//   operations). So the shift d = L' - L, each channel plus d, and the curve's offset run in
//   float lanes, twice as many to a vector as double ones.
// - The product of two floats is exact in double (48 significant bits at most, and its exponent
//   far inside double's range), so a product added to a double rounds the same once with a fused
//   multiply-add as when formed first: the luminance takes one multiply and two fused
//   multiply-adds on each half of its lanes.
#include "corrector/kernels/correct_row.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "corrector/colorcorrector.h"
#include "simd/lanes.h"
#include "simd/words.h"

namespace pigmora::corrector_kernels::PIGMORA_ISA {

// The shared per-set machinery (simd/lanes.h, simd/words.h) reads unqualified, as in every
// kernel.
using namespace ::pigmora::simd::PIGMORA_ISA;

namespace {

constexpr std::size_t kBlock = kBlockPixels;
static_assert(kBlock % kLanes == 0, "a block is whole vectors");

// What a row needs beyond the tables, worked out once: the luminance curve's segments as
// levels::Curve has them, in every lane, and where each channel's byte goes in a pixel's word.
struct RowPlan {
  Wide lowerFrom, upperFrom, lowerRise, upperRise;
  Floats mid;  // the curve at exactly 0.5
  WordShift redShift, greenShift, blueShift;
  std::uint32_t keptBits;  // alpha, which passes through
};

// Bit position of the byte at `offset` within a pixel's word: a four-byte pixel is loaded from
// memory as one word, and a three-byte one is built with byte k at bit 8k.
std::uint32_t ShiftOf(int offset, int bytesPerPixel) {
  const bool loaded = bytesPerPixel == 4 && std::endian::native == std::endian::big;
  return static_cast<std::uint32_t>(8 * (loaded ? 3 - offset : offset));
}

RowPlan PlanOf(const ChannelTables& tables) {
  const double min = tables.minl, mid = tables.midl, max = tables.maxl;
  const int size = tables.bytesPerPixel;
  return {Splat(min),
          Splat(mid),
          Splat(mid - min),
          Splat(max - mid),
          Splat(tables.midl),
          WordShift{} + ShiftOf(tables.redAt, size),
          WordShift{} + ShiftOf(tables.greenAt, size),
          WordShift{} + ShiftOf(tables.blueAt, size),
          tables.alphaAt >= 0 ? 0xFFu << ShiftOf(tables.alphaAt, size) : 0u};
}

// L = red * rconst + green * gconst + blue * bconst in double, rounded to float. Each product is
// exact (see the top of this file), so the two sums, each rounded to double, are the fused ones.
[[gnu::always_inline]] inline Floats Luminance(Floats red, Floats green, Floats blue) {
  const Wide r = Widen(red), g = Widen(green), b = Widen(blue);
  const Wide weightRed = Splat(double{colorcorrector::rconst}), weightGreen = Splat(double{colorcorrector::gconst}),
             weightBlue = Splat(double{colorcorrector::bconst});
  const auto half = [](Doubles redHalf, Doubles greenHalf, Doubles blueHalf, Doubles wr, Doubles wg, Doubles wb) {
    return SumWithExactProduct(blueHalf, wb, SumWithExactProduct(greenHalf, wg, redHalf * wr));
  };
  return Narrow({half(r.low, g.low, b.low, weightRed.low, weightGreen.low, weightBlue.low),
                 half(r.high, g.high, b.high, weightRed.high, weightGreen.high, weightBlue.high)});
}

// levels::Curve of every lane: the segment's start and double constants picked by a blend,
// the offset and t in float lanes (exact, as levels::Curve explains), from + t * rise in double.
// The choice of segment is made again on the double halves (the value widens exactly), where
// it steers their blends directly.
[[gnu::always_inline]] inline Floats CurveOfLuminance(Floats value, const RowPlan& plan) {
  const Mask upper = value > 0.5f;
  const Floats start = upper ? Splat(0.5f) : Splat(0.0f);
  const Floats t = (value - start) * 2.0f;
  const Wide wide = Widen(value);
  const WideMask wideUpper{wide.low > 0.5, wide.high > 0.5};
  const Wide from = Select(wideUpper, plan.upperFrom, plan.lowerFrom);
  const Wide rise = Select(wideUpper, plan.upperRise, plan.lowerRise);
  const Floats onSegment = Narrow(from + Widen(t) * rise);
  const Floats offSegments = value == 0.5f ? plan.mid : value;  // 0.5, or NaN
  return (value < 0.5f) | upper ? onSegment : offSegments;
}

// ClampToUnit then ByteOfUnit, lane by lane: NaN and everything not above 0 give 0.
[[gnu::always_inline]] inline Words ByteOfClamped(Floats channel) {
  return reinterpret_cast<Words>(__builtin_convertvector(ClampedToUnit(channel) * 255.0f, Ints));
}

// The corrected red, green and blue of pixels i .. end of the block, each byte where `plan`
// puts it; zero elsewhere.
[[gnu::always_inline]] inline Words CorrectedWords(const CurvedChannels& curved, std::size_t i, std::size_t end,
                                                   const RowPlan& plan) {
  Floats red = LoadLanes(curved.red, i, end);
  Floats green = LoadLanes(curved.green, i, end);
  Floats blue = LoadLanes(curved.blue, i, end);
  const Floats luminance = Luminance(red, green, blue);
  const Floats shift = CurveOfLuminance(luminance, plan) - luminance;
  return ByteOfClamped(red + shift) << plan.redShift | ByteOfClamped(green + shift) << plan.greenShift |
         ByteOfClamped(blue + shift) << plan.blueShift;
}

// `count` pixels of kBytesPerPixel bytes, a block at a time. Within a block, the lookups read
// every source pixel before any target pixel is written, and each vector of four-byte pixels
// reads its alpha before it writes them, so `target` may be `source`.
template <std::size_t kBytesPerPixel>
void CorrectPixels(const std::uint8_t* source, std::uint8_t* target, std::size_t count, const ChannelTables& tables) {
  const RowPlan plan = PlanOf(tables);
  CurvedChannels curved;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by the lookup
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t size = std::min(kBlock, count - done);
    const std::uint8_t* in = source + done * kBytesPerPixel;
    std::uint8_t* out = target + done * kBytesPerPixel;
    LookUpCurves(in, size, tables, curved);
    // Every whole vector first, then the pixels left over, so that the whole ones load and store
    // with plain vector moves in every set.
    const auto correct = [&](std::size_t i, std::size_t pixels) __attribute__((always_inline)) {
      Words words = CorrectedWords(curved, i, i + pixels, plan);
      if constexpr (kBytesPerPixel == 4) {
        Words original{};
        std::memcpy(&original, in + 4 * i, 4 * pixels);
        words |= original & plan.keptBits;
        std::memcpy(out + 4 * i, &words, 4 * pixels);
      } else {
        StoreThreeBytesOfEach(out + 3 * i, pixels, words);
      }
    };
    std::size_t i = 0;
    for (; size - i >= kLanes; i += kLanes) correct(i, kLanes);
    if (i < size) correct(i, size - i);
  }
}

}  // namespace

void CorrectRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count, const ChannelTables& tables) {
  if (tables.bytesPerPixel == 4) {
    CorrectPixels<4>(source, target, count, tables);
  } else {
    CorrectPixels<3>(source, target, count, tables);
  }
}

}  // namespace pigmora::corrector_kernels::PIGMORA_ISA
