// The corrector's row kernel, compiled once per instruction set (PIGMORA_ISA names the
// namespace). A row goes through in blocks of pixels: the channels of a block are looked up in
// their tables with plain loads (look_up_curves.cpp), then the luminance steps run on a vector
// of pixels at a time in the lanes of simd/lanes.h, and the bytes go back into the pixels
// straight from the vector registers.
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
#include <utility>

#include "corrector/colorcorrector.h"
#include "simd/lanes.h"

namespace pigmora::corrector_kernels::PIGMORA_ISA {
namespace {

using simd::PIGMORA_ISA::Doubles;
using simd::PIGMORA_ISA::Floats;
using simd::PIGMORA_ISA::Ints;
using simd::PIGMORA_ISA::kLanes;
using simd::PIGMORA_ISA::Mask;
using simd::PIGMORA_ISA::SumWithExactProduct;
using simd::PIGMORA_ISA::Wide;
using simd::PIGMORA_ISA::WideMask;

// A vector of pixels as words, one to a lane, and its bytes.
using Words = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
using WordBytes = std::uint8_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));

// A shift of every lane by a count held in a vector takes the count straight from memory (AVX2
// and AVX-512 shift each lane by its own count); a count in a general register has to be moved
// into a vector register first. SSE2 has only the second form.
#if defined(__AVX2__)
using ShiftCount = Words;
#else
using ShiftCount = std::uint32_t;
#endif

constexpr std::size_t kBlock = kBlockPixels;
static_assert(kBlock % kLanes == 0, "a block is whole vectors");

// What a row needs beyond the tables, worked out once: the luminance curve's segments as
// levels::Curve has them, in every lane, and where each channel's byte goes in a pixel's word.
struct RowPlan {
  Wide lowerFrom, upperFrom, lowerRise, upperRise;
  Floats mid;  // the curve at exactly 0.5
  ShiftCount redShift, greenShift, blueShift;
  std::uint32_t keptBits;  // alpha, which passes through
};

// Bit position of the byte at `offset` within a pixel's word: a four-byte pixel is loaded from
// memory as one word, and a three-byte one is built with byte k at bit 8k.
std::uint32_t ShiftOf(int offset, int bytesPerPixel) {
  const bool loaded = bytesPerPixel == 4 && std::endian::native == std::endian::big;
  return static_cast<std::uint32_t>(8 * (loaded ? 3 - offset : offset));
}

[[gnu::always_inline]] inline Wide Splat(double value) {
  return simd::PIGMORA_ISA::Splat(value);
}

RowPlan PlanOf(const ChannelTables& tables) {
  const double min = tables.minl, mid = tables.midl, max = tables.maxl;
  const int size = tables.bytesPerPixel;
  return {Splat(min),
          Splat(mid),
          Splat(mid - min),
          Splat(max - mid),
          simd::PIGMORA_ISA::Splat(tables.midl),
          ShiftCount{} + ShiftOf(tables.redAt, size),
          ShiftCount{} + ShiftOf(tables.greenAt, size),
          ShiftCount{} + ShiftOf(tables.blueAt, size),
          tables.alphaAt >= 0 ? 0xFFu << ShiftOf(tables.alphaAt, size) : 0u};
}

// Both halves rounded to float and joined. GCC joins the halves of simd::Narrow through a copy
// that clears the upper half of a register first; the cast and insert of the intrinsics go
// without it.
[[gnu::always_inline]] inline Floats Narrowed(Wide wide) {
#if defined(__AVX512F__)
  __m512d low, high;
  std::memcpy(&low, &wide.low, sizeof low);
  std::memcpy(&high, &wide.high, sizeof high);
  // The masked forms with every lane set, as in ClampedToUnit.
  const __m512 joined = _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_maskz_cvtpd_ps(0xFF, low)),
                                           _mm512_maskz_cvtpd_ps(0xFF, high), 1);
#elif defined(__AVX2__)
  __m256d low, high;
  std::memcpy(&low, &wide.low, sizeof low);
  std::memcpy(&high, &wide.high, sizeof high);
  const __m256 joined = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)), _mm256_cvtpd_ps(high), 1);
#else
  return simd::PIGMORA_ISA::Narrow(wide);
#endif
#if defined(__AVX2__)
  Floats lanes;
  std::memcpy(&lanes, &joined, sizeof lanes);
  return lanes;
#endif
}

// L = red * rconst + green * gconst + blue * bconst in double, rounded to float. Each product is
// exact (see the top of this file), so the two sums, each rounded to double, are the fused ones.
[[gnu::always_inline]] inline Floats Luminance(Floats red, Floats green, Floats blue) {
  const Wide r = simd::PIGMORA_ISA::Widen(red), g = simd::PIGMORA_ISA::Widen(green), b = simd::PIGMORA_ISA::Widen(blue);
  const Wide weightRed = Splat(colorcorrector::rconst), weightGreen = Splat(colorcorrector::gconst),
             weightBlue = Splat(colorcorrector::bconst);
  const auto half = [](Doubles redHalf, Doubles greenHalf, Doubles blueHalf, Doubles wr, Doubles wg, Doubles wb) {
    return SumWithExactProduct(blueHalf, wb, SumWithExactProduct(greenHalf, wg, redHalf * wr));
  };
  return Narrowed({half(r.low, g.low, b.low, weightRed.low, weightGreen.low, weightBlue.low),
                   half(r.high, g.high, b.high, weightRed.high, weightGreen.high, weightBlue.high)});
}

// levels::Curve of every lane: the segment's start and double constants picked by a blend,
// the offset and t in float lanes (exact, as levels::Curve explains), from + t * rise in double.
// The choice of segment is made again on the double halves (the value widens exactly), where
// it steers their blends directly.
[[gnu::always_inline]] inline Floats CurveOfLuminance(Floats value, const RowPlan& plan) {
  const Mask upper = value > 0.5f;
  const Floats start = upper ? simd::PIGMORA_ISA::Splat(0.5f) : simd::PIGMORA_ISA::Splat(0.0f);
  const Floats t = (value - start) * 2.0f;
  const Wide wide = simd::PIGMORA_ISA::Widen(value);
  const WideMask wideUpper{wide.low > 0.5, wide.high > 0.5};
  const Wide from = simd::PIGMORA_ISA::Select(wideUpper, plan.upperFrom, plan.lowerFrom);
  const Wide rise = simd::PIGMORA_ISA::Select(wideUpper, plan.upperRise, plan.lowerRise);
  const Floats onSegment = Narrowed(from + simd::PIGMORA_ISA::Widen(t) * rise);
  const Floats offSegments = value == 0.5f ? plan.mid : value;  // 0.5, or NaN
  return (value < 0.5f) | upper ? onSegment : offSegments;
}

// The larger of each lane and 0 (0 for NaN), and the smaller of each lane and 1: ClampToUnit's
// two comparisons, which are exactly those of the minimum and maximum instructions.
[[gnu::always_inline]] inline Floats ClampedToUnit(Floats lanes) {
#if defined(__AVX512F__)
  __m512 packed;
  std::memcpy(&packed, &lanes, sizeof packed);
  // The masked forms with every lane set are the same instructions, without the undefined
  // source GCC's plain forms warn about.
  packed = _mm512_maskz_min_ps(0xFFFF, _mm512_maskz_max_ps(0xFFFF, packed, _mm512_setzero_ps()), _mm512_set1_ps(1.0f));
  std::memcpy(&lanes, &packed, sizeof packed);
  return lanes;
#elif defined(__AVX2__)
  __m256 packed;
  std::memcpy(&packed, &lanes, sizeof packed);
  packed = _mm256_min_ps(_mm256_max_ps(packed, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
  std::memcpy(&lanes, &packed, sizeof packed);
  return lanes;
#else
  const Floats raised = 0.0f < lanes ? lanes : simd::PIGMORA_ISA::Splat(0.0f);
  return raised < 1.0f ? raised : simd::PIGMORA_ISA::Splat(1.0f);
#endif
}

// ClampToUnit then ByteOfUnit, lane by lane: NaN and everything not above 0 give 0.
[[gnu::always_inline]] inline Words ByteOfClamped(Floats channel) {
  return reinterpret_cast<Words>(__builtin_convertvector(ClampedToUnit(channel) * 255.0f, Ints));
}

// The corrected red, green and blue of pixels i .. end of the block, each byte where `plan`
// puts it; zero elsewhere.
[[gnu::always_inline]] inline Words CorrectedWords(const CurvedChannels& curved, std::size_t i, std::size_t end,
                                                   const RowPlan& plan) {
  Floats red = simd::PIGMORA_ISA::LoadLanes(curved.red, i, end);
  Floats green = simd::PIGMORA_ISA::LoadLanes(curved.green, i, end);
  Floats blue = simd::PIGMORA_ISA::LoadLanes(curved.blue, i, end);
  const Floats luminance = Luminance(red, green, blue);
  const Floats shift = CurveOfLuminance(luminance, plan) - luminance;
  return ByteOfClamped(red + shift) << plan.redShift | ByteOfClamped(green + shift) << plan.greenShift |
         ByteOfClamped(blue + shift) << plan.blueShift;
}

#if defined(__AVX2__)
// The first three bytes of every word, one after another, in the first three quarters of the
// vector: a byte shuffle within each 128-bit lane, then a shuffle of whole words across them,
// one instruction each.
constexpr int InLaneByteOf(std::size_t at) {
  const std::size_t lane = at / 16, within = at % 16;
  return static_cast<int>(16 * lane + (within < 12 ? within / 3 * 4 + within % 3 : 15));
}
constexpr int PackedWordOf(std::size_t at) {
  constexpr std::size_t kKept = 3 * kLanes / 4;
  return static_cast<int>(at < kKept ? at / 3 * 4 + at % 3 : (at - kKept) * 4 + 3);
}
template <std::size_t... byte, std::size_t... word>
[[gnu::always_inline]] inline Words ThreeBytesOfEach(Words words, std::index_sequence<byte...> /*unused*/,
                                                     std::index_sequence<word...> /*unused*/) {
  const auto bytes = reinterpret_cast<WordBytes>(words);
  const auto inLanes = reinterpret_cast<Words>(__builtin_shufflevector(bytes, bytes, InLaneByteOf(byte)...));
  return __builtin_shufflevector(inLanes, inLanes, PackedWordOf(word)...);
}

template <std::size_t... lane>
[[gnu::always_inline]] inline auto FirstHalfOf(Words words, std::index_sequence<lane...> /*unused*/) {
  return __builtin_shufflevector(words, words, lane...);
}
#endif

// Writes the low three bytes of the first `count` words to `out`.
[[gnu::always_inline]] inline void StoreThreeBytesOfEach(std::uint8_t* out, std::size_t count, Words words) {
#if defined(__AVX2__)
  if (count == kLanes) {
    const Words packed =
        ThreeBytesOfEach(words, std::make_index_sequence<kLanes * 4>(), std::make_index_sequence<kLanes>());
    // The first half of the vector in one store, then the next quarter as eight-byte pieces.
    using Half = std::uint32_t __attribute__((vector_size(kLanes * 2)));
    using Pieces = std::uint64_t __attribute__((vector_size(kLanes * 4)));
    const Half half = FirstHalfOf(packed, std::make_index_sequence<kLanes / 2>());
    std::memcpy(out, &half, sizeof half);
    const auto pieces = reinterpret_cast<Pieces>(packed);
    for (std::size_t piece = kLanes / 4; piece < 3 * kLanes / 8; ++piece) {
      const std::uint64_t bytes = pieces[piece];
      std::memcpy(out + 8 * piece, &bytes, sizeof bytes);
    }
    return;
  }
#endif
  for (std::size_t k = 0; k < count; ++k) {
    out[3 * k] = static_cast<std::uint8_t>(words[k]);
    out[3 * k + 1] = static_cast<std::uint8_t>(words[k] >> 8);
    out[3 * k + 2] = static_cast<std::uint8_t>(words[k] >> 16);
  }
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
