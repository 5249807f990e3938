// Internal (never installed), included only by kernel sources (the colour kernels' blocks, the
// renderer's grid planes), in pigmora::simd::<isa>: interleaved triples split into three
// planes, one array per channel, and joined again. Everything here is internal to each
// translation unit, so no copy compiled with wider instructions can leak into other code.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#ifndef PIGMORA_ISA
#error "kernel sources are compiled once per instruction set, with PIGMORA_ISA naming it"
#endif

namespace pigmora::simd::PIGMORA_ISA {
namespace {

// Every function here is forced inline: called through a separate body, the compiler no longer
// sees that the planes and the triples are apart, and cannot vectorise the split and join as it
// does inline.

// The plain split of interleaved triples into planes and back, which the compiler vectorises;
// with AVX2 the blends below move whole vectors and leave only the tail to these.
[[gnu::always_inline]] inline void SplitTriplesFrom(const float* __restrict in, std::size_t first, std::size_t n,
                                                    float* __restrict c0, float* __restrict c1, float* __restrict c2) {
  for (std::size_t i = first; i < n; ++i) {
    c0[i] = in[3 * i];
    c1[i] = in[3 * i + 1];
    c2[i] = in[3 * i + 2];
  }
}

// The joins also tell whether any value they wrote is a NaN, testing each value on its way out
// rather than reading the block once more (the bitwise ors keep the loop free of branches).
[[gnu::always_inline]] inline bool JoinTriplesFrom(const float* __restrict c0, const float* __restrict c1,
                                                   const float* __restrict c2, std::size_t first, std::size_t n,
                                                   float* __restrict out) {
  unsigned nan = 0;
  for (std::size_t i = first; i < n; ++i) {
    const float v0 = c0[i];
    const float v1 = c1[i];
    const float v2 = c2[i];
    out[3 * i] = v0;
    out[3 * i + 1] = v1;
    out[3 * i + 2] = v2;
    nan |= static_cast<unsigned>(v0 != v0) | static_cast<unsigned>(v1 != v1) | static_cast<unsigned>(v2 != v2);
  }
  return nan != 0;
}

#if defined(__AVX2__)
// With AVX2, GCC's code for the stride-3 loops is slower than these blends. With AVX-512 it
// uses two-source permutes over 16 lanes, which cost twice the whole 8-lane split and join on
// CPUs that run 512-bit shuffles at half rate; 16-lane blends and permutes do no better,
// so the AVX-512 kernels split and join 8 colours at a time as well.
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

[[gnu::always_inline]] inline void SplitTriples(const float* in, std::size_t n, float* c0, float* c1, float* c2) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 first = _mm256_loadu_ps(in + 3 * i);
    const __m256 second = _mm256_loadu_ps(in + 3 * i + 8);
    const __m256 third = _mm256_loadu_ps(in + 3 * i + 16);
    _mm256_storeu_ps(c0 + i, GatherChannel<0>(first, second, third));
    _mm256_storeu_ps(c1 + i, GatherChannel<1>(first, second, third));
    _mm256_storeu_ps(c2 + i, GatherChannel<2>(first, second, third));
  }
  SplitTriplesFrom(in, i, n, c0, c1, c2);
}

template <int k>
__m256 SpreadChannel(const float* plane) {
  return _mm256_permutevar8x32_ps(_mm256_loadu_ps(plane),
                                  _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneOrders.join[k])));
}

[[gnu::always_inline]] inline bool JoinTriples(const float* c0, const float* c1, const float* c2, std::size_t n,
                                               float* out) {
  std::size_t i = 0;
  __m256 unordered = _mm256_setzero_ps();
  for (; i + 8 <= n; i += 8) {
    const __m256 v0 = SpreadChannel<0>(c0 + i);
    const __m256 v1 = SpreadChannel<1>(c1 + i);
    const __m256 v2 = SpreadChannel<2>(c2 + i);
    _mm256_storeu_ps(out + 3 * i, _mm256_blend_ps(_mm256_blend_ps(v0, v1, kFromSecond[0]), v2, kFromThird[0]));
    _mm256_storeu_ps(out + 3 * i + 8, _mm256_blend_ps(_mm256_blend_ps(v0, v1, kFromSecond[1]), v2, kFromThird[1]));
    _mm256_storeu_ps(out + 3 * i + 16, _mm256_blend_ps(_mm256_blend_ps(v0, v1, kFromSecond[2]), v2, kFromThird[2]));
    // All bits set in the lanes where v0 and v1, or v2, hold a NaN.
    const __m256 nan = _mm256_or_ps(_mm256_cmp_ps(v0, v1, _CMP_UNORD_Q), _mm256_cmp_ps(v2, v2, _CMP_UNORD_Q));
    unordered = _mm256_or_ps(unordered, nan);
  }
  const bool tailNaN = JoinTriplesFrom(c0, c1, c2, i, n, out);
  return tailNaN || _mm256_movemask_ps(unordered) != 0;
}
#elif defined(__wasm_simd128__)
// The compiler leaves the stride-3 loops scalar for WebAssembly SIMD. Four colours fill three
// vectors of 4 floats, a = floats 0..3, b = 4..7, c = 8..11, and channel k of colour j sits at
// 3j + k: channel 0 at a0 a3 b2 c1, channel 1 at a1 b0 b3 c2, channel 2 at a2 b1 c0 c3. Each
// plane is two two-source shuffles (lanes 0..3 from the first source, 4..7 from the second):
// its lanes from a and b, then the rest from c. Writing back does the same the other way. A
// lane marked 0 in a first shuffle is overwritten by the second.
[[gnu::always_inline]] inline void SplitTriples(const float* in, std::size_t n, float* c0, float* c1, float* c2) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const v128_t a = wasm_v128_load(in + 3 * i);
    const v128_t b = wasm_v128_load(in + 3 * i + 4);
    const v128_t c = wasm_v128_load(in + 3 * i + 8);
    wasm_v128_store(c0 + i, wasm_i32x4_shuffle(wasm_i32x4_shuffle(a, b, 0, 3, 6, 0), c, 0, 1, 2, 5));
    wasm_v128_store(c1 + i, wasm_i32x4_shuffle(wasm_i32x4_shuffle(a, b, 1, 4, 7, 0), c, 0, 1, 2, 6));
    wasm_v128_store(c2 + i, wasm_i32x4_shuffle(wasm_i32x4_shuffle(a, b, 2, 5, 0, 0), c, 0, 1, 4, 7));
  }
  SplitTriplesFrom(in, i, n, c0, c1, c2);
}

[[gnu::always_inline]] inline bool JoinTriples(const float* c0, const float* c1, const float* c2, std::size_t n,
                                               float* out) {
  std::size_t i = 0;
  v128_t unordered = wasm_i32x4_splat(0);
  for (; i + 4 <= n; i += 4) {
    const v128_t v0 = wasm_v128_load(c0 + i);
    const v128_t v1 = wasm_v128_load(c1 + i);
    const v128_t v2 = wasm_v128_load(c2 + i);
    wasm_v128_store(out + 3 * i, wasm_i32x4_shuffle(wasm_i32x4_shuffle(v0, v1, 0, 4, 0, 1), v2, 0, 1, 4, 3));
    wasm_v128_store(out + 3 * i + 4, wasm_i32x4_shuffle(wasm_i32x4_shuffle(v0, v1, 5, 0, 2, 6), v2, 0, 5, 2, 3));
    wasm_v128_store(out + 3 * i + 8, wasm_i32x4_shuffle(wasm_i32x4_shuffle(v0, v1, 0, 3, 7, 0), v2, 6, 1, 2, 7));
    // All bits set in the lanes where v0, v1 or v2 holds a NaN.
    const v128_t nan = wasm_v128_or(wasm_v128_or(wasm_f32x4_ne(v0, v0), wasm_f32x4_ne(v1, v1)), wasm_f32x4_ne(v2, v2));
    unordered = wasm_v128_or(unordered, nan);
  }
  const bool tailNaN = JoinTriplesFrom(c0, c1, c2, i, n, out);
  return tailNaN || wasm_v128_any_true(unordered);
}
#else
[[gnu::always_inline]] inline void SplitTriples(const float* in, std::size_t n, float* c0, float* c1, float* c2) {
  SplitTriplesFrom(in, 0, n, c0, c1, c2);
}

[[gnu::always_inline]] inline bool JoinTriples(const float* c0, const float* c1, const float* c2, std::size_t n,
                                               float* out) {
  return JoinTriplesFrom(c0, c1, c2, 0, n, out);
}
#endif

}  // namespace
}  // namespace pigmora::simd::PIGMORA_ISA
