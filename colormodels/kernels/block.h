// Internal, included only by the kernel sources: the block driver and the per-element helpers
// they share. Everything here lives in the instruction set's own namespace and is internal to
// each translation unit, so no copy compiled with wider instructions can leak into other code.
//
// Colours arrive as interleaved triples. A block of them is first split into three planes (one
// array per channel), converted plane to plane by loops the compiler vectorises, and written
// back interleaved. The block is read in full before any of it is written, so a conversion in
// place (in == out) sees only original values, exactly like the one-colour-at-a-time loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "colormodels/kernels/kernels.h"
#include "colormodels/unit_clamp.h"

#if defined(__AVX2__) && !defined(__AVX512F__)
#include <immintrin.h>
#endif

#ifndef PIGMORA_ISA
#error "kernel sources are compiled once per instruction set, with PIGMORA_ISA naming it"
#endif

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

// Colours per block: small enough that the planes and the double temporaries stay in L1.
constexpr std::size_t kBlock = 256;

// One block as three planes: channel 0, 1 and 2 of up to kBlock colours.
struct Planes {
  float c0[kBlock];
  float c1[kBlock];
  float c2[kBlock];
};

inline std::size_t BlockLength(std::size_t start, std::size_t count) {
  return count - start < kBlock ? count - start : kBlock;
}

// The plain split of interleaved triples into planes and back, which the compiler vectorises;
// with AVX2 the blends below move whole vectors and leave only the tail of a block to these.
inline void DeinterleaveFrom(const float* in, std::size_t first, std::size_t n, Planes& planes) {
  for (std::size_t i = first; i < n; ++i) {
    planes.c0[i] = in[3 * i];
    planes.c1[i] = in[3 * i + 1];
    planes.c2[i] = in[3 * i + 2];
  }
}

// The joins also tell whether any value they wrote is a NaN, testing each value on its way out
// rather than reading the block once more (the bitwise ors keep the loop free of branches).
inline bool InterleaveFrom(const Planes& planes, std::size_t first, std::size_t n, float* out) {
  unsigned nan = 0;
  for (std::size_t i = first; i < n; ++i) {
    const float c0 = planes.c0[i];
    const float c1 = planes.c1[i];
    const float c2 = planes.c2[i];
    out[3 * i] = c0;
    out[3 * i + 1] = c1;
    out[3 * i + 2] = c2;
    nan |= static_cast<unsigned>(c0 != c0) | static_cast<unsigned>(c1 != c1) | static_cast<unsigned>(c2 != c2);
  }
  return nan != 0;
}

#if defined(__AVX2__) && !defined(__AVX512F__)
// (With AVX-512, GCC already splits and joins the triples with two-source permutes; with AVX2
// its code for the stride-3 loops is slower than these blends.)
// Eight colours fill three vectors of 8 floats; channel k of colour j sits at 3j + k. The eight
// positions of one channel fall on eight different lanes (3j + k mod 8), so two blends bring a
// channel into one vector and one lane permute puts its colours in order. Writing back permutes
// each plane so that its values sit on their output lanes, then blends.
// Blend masks, bit l for lane l. Splitting, kFromSecond[k] marks the lanes where channel k
// lies in the second input vector and kFromThird[k] those in the third; joining, the same masks
// mark the lanes of output vector k that hold channel 1 and channel 2.
constexpr int kFromSecond[3] = {0b10010010, 0b00100100, 0b01001001};
constexpr int kFromThird[3] = {0b00100100, 0b01001001, 0b10010010};

struct LaneOrders {
  alignas(32) std::int32_t split[3][8];
  alignas(32) std::int32_t join[3][8];
};
constexpr LaneOrders MakeLaneOrders() {
  LaneOrders orders{};
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 8; ++j) {
      const int lane = (3 * j + k) % 8;
      orders.split[k][j] = lane;
      orders.join[k][lane] = j;
    }
  }
  return orders;
}
constexpr LaneOrders kLaneOrders = MakeLaneOrders();

template <int k>
__m256 GatherChannel(__m256 first, __m256 second, __m256 third) {
  const __m256 blended = _mm256_blend_ps(_mm256_blend_ps(first, second, kFromSecond[k]), third, kFromThird[k]);
  return _mm256_permutevar8x32_ps(blended, _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneOrders.split[k])));
}

inline void Deinterleave(const float* in, std::size_t n, Planes& planes) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 first = _mm256_loadu_ps(in + 3 * i);
    const __m256 second = _mm256_loadu_ps(in + 3 * i + 8);
    const __m256 third = _mm256_loadu_ps(in + 3 * i + 16);
    _mm256_storeu_ps(planes.c0 + i, GatherChannel<0>(first, second, third));
    _mm256_storeu_ps(planes.c1 + i, GatherChannel<1>(first, second, third));
    _mm256_storeu_ps(planes.c2 + i, GatherChannel<2>(first, second, third));
  }
  DeinterleaveFrom(in, i, n, planes);
}

template <int k>
__m256 SpreadChannel(const float* plane) {
  return _mm256_permutevar8x32_ps(_mm256_loadu_ps(plane),
                                  _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneOrders.join[k])));
}

inline bool Interleave(const Planes& planes, std::size_t n, float* out) {
  std::size_t i = 0;
  __m256 unordered = _mm256_setzero_ps();
  for (; i + 8 <= n; i += 8) {
    const __m256 c0 = SpreadChannel<0>(planes.c0 + i);
    const __m256 c1 = SpreadChannel<1>(planes.c1 + i);
    const __m256 c2 = SpreadChannel<2>(planes.c2 + i);
    _mm256_storeu_ps(out + 3 * i, _mm256_blend_ps(_mm256_blend_ps(c0, c1, kFromSecond[0]), c2, kFromThird[0]));
    _mm256_storeu_ps(out + 3 * i + 8, _mm256_blend_ps(_mm256_blend_ps(c0, c1, kFromSecond[1]), c2, kFromThird[1]));
    _mm256_storeu_ps(out + 3 * i + 16, _mm256_blend_ps(_mm256_blend_ps(c0, c1, kFromSecond[2]), c2, kFromThird[2]));
    // All bits set in the lanes where c0 and c1, or c2, hold a NaN.
    const __m256 nan = _mm256_or_ps(_mm256_cmp_ps(c0, c1, _CMP_UNORD_Q), _mm256_cmp_ps(c2, c2, _CMP_UNORD_Q));
    unordered = _mm256_or_ps(unordered, nan);
  }
  const bool tailNaN = InterleaveFrom(planes, i, n, out);
  return tailNaN || _mm256_movemask_ps(unordered) != 0;
}
#else
inline void Deinterleave(const float* in, std::size_t n, Planes& planes) {
  DeinterleaveFrom(in, 0, n, planes);
}

inline bool Interleave(const Planes& planes, std::size_t n, float* out) {
  return InterleaveFrom(planes, 0, n, out);
}
#endif

// Gives every colour whose result holds a NaN the reference's bits (see kernels.h). A kernel
// also sends a colour here on purpose, by giving it a NaN, where its fast steps would not be
// exact (inputs far outside every model's range).
inline void RedoNaNColours(const Planes& source, Planes& result, std::size_t n, SingleColour reference) {
  for (std::size_t i = 0; i < n; ++i) {
    if (result.c0[i] == result.c0[i] && result.c1[i] == result.c1[i] && result.c2[i] == result.c2[i]) continue;
    const float colour[3] = {source.c0[i], source.c1[i], source.c2[i]};
    float converted[3];
    reference(colour, converted);
    result.c0[i] = converted[0];
    result.c1[i] = converted[1];
    result.c2[i] = converted[2];
  }
}

// Runs convert(source, result, n) block by block over `count` interleaved triples.
template <typename Convert>
void ForEachBlock(const float* in, float* out, std::size_t count, SingleColour reference, Convert convert) {
  Planes source;
  Planes result;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t n = BlockLength(start, count);
    Deinterleave(in + 3 * start, n, source);
    convert(source, result, n);
    // A block with a NaN is written again once its colours are redone; the redo reads the
    // source planes, so a conversion in place is not disturbed by the first write.
    if (Interleave(result, n, out + 3 * start)) {
      RedoNaNColours(source, result, n, reference);
      Interleave(result, n, out + 3 * start);
    }
  }
}

// Runs convert(source, packedOut, n) block by block, for conversions that end in packed pixels.
template <typename Convert>
void ForEachBlockPacked(const float* in, std::uint32_t* out, std::size_t count, Convert convert) {
  Planes source;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t n = BlockLength(start, count);
    Deinterleave(in + 3 * start, n, source);
    convert(source, out + start, n);
  }
}

// float -> double, to write each formula in double precision as the single-colour code does.
constexpr double D(float value) {
  return value;
}

// RGBToPacked's channel: limited to 0..1, then * 255 in double, where the product is exact,
// truncated. The limited product lies in 0..255, so the conversion to an integer is defined
// and matches SaturatingTruncate there.
inline std::uint32_t PackedChannel(float channel) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(D(ClampToUnit(channel)) * 255.0));
}

inline void PackPlanes(const Planes& rgb, std::uint32_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = PackedChannel(rgb.c0[i]) * 65536u + PackedChannel(rgb.c1[i]) * 256u + PackedChannel(rgb.c2[i]);
  }
}

// The largest and smallest channel, scanned red, green, blue and replaced only on a strictly
// larger (smaller) value, as LargestChannel and SmallestChannel do: a NaN red stays.
inline float Largest(float red, float green, float blue) {
  const float redOrGreen = green > red ? green : red;
  return blue > redOrGreen ? blue : redOrGreen;
}
inline float Smallest(float red, float green, float blue) {
  const float redOrGreen = green < red ? green : red;
  return blue < redOrGreen ? blue : redOrGreen;
}

// SixSectorHue without branches. The operands of the one subtraction and the offset are
// selected as floats (16 lanes where doubles have 8), so one double quotient serves all three
// sectors. Where the single-colour code adds no offset (a red maximum with g >= b) the offset
// is -0, which leaves every sum unchanged, a -0 quotient included (+0 would make it +0).
// h / 6 is one float operation, so the float division gives the double one's bits.
inline float SectorHue(float red, float green, float blue, float max, float d) {
  const bool maxIsRed = max == red;
  const bool maxIsGreen = max == green;
  // Each select names its inner choice: GCC does not if-convert a nested select of loaded values.
  const float otherMinuend = maxIsGreen ? blue : red;
  const float minuend = maxIsRed ? green : otherMinuend;
  const float otherSubtrahend = maxIsGreen ? red : green;
  const float subtrahend = maxIsRed ? blue : otherSubtrahend;
  const float redOffset = green < blue ? 6.0f : -0.0f;
  const float otherOffset = maxIsGreen ? 2.0f : 4.0f;
  const float offset = maxIsRed ? redOffset : otherOffset;
  const float sixths = static_cast<float>((D(minuend) - D(subtrahend)) / D(d) + D(offset));
  return sixths / 6.0f;
}

}  // namespace
}  // namespace pigmora::kernels::PIGMORA_ISA
