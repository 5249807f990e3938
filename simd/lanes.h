// Internal (never installed), included only by kernel sources, in pigmora::simd::<isa>: one
// vector register of floats as a value of GCC's
// vector types, and the same lanes widened to doubles in two registers, for kernels whose
// selects and double steps the loop vectoriser compiles poorly. Written with these types, a
// select is one blend on the comparison's mask and a double step is one operation on each half,
// so the code the compiler emits follows the source; every operation is still the plain IEEE
// one (no contraction), so the results are those of the single-colour steps. The width is the
// instruction set's own: 16 lanes with AVX-512, 8 with AVX2, 4 with SSE2, WebAssembly SIMD and
// NEON (the aarch64 baseline, where GCC compiles the generic code to Advanced SIMD, always
// present there).
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#endif

#ifndef PIGMORA_ISA
#error "kernel sources are compiled once per instruction set, with PIGMORA_ISA naming it"
#endif

namespace pigmora::simd::PIGMORA_ISA {
namespace {

#if defined(__AVX512F__)
constexpr std::size_t kLanes = 16;
#elif defined(__AVX2__)
constexpr std::size_t kLanes = 8;
#else
constexpr std::size_t kLanes = 4;
#endif

// Whether selecting lanes by a mask is one blend instruction; SSE2 takes three bitwise ones,
// NEON one bitwise select (BSL and its forms).
// WebAssembly's v128.bitselect is one instruction, but the path that pays for its selects with
// it (HSLToRGB's sectors) also rounds with a fused multiply-add, which WebAssembly SIMD lacks:
// relaxed SIMD's rounds once or twice as the engine pleases, and std::fmaf is a call per lane.
// With q's double steps in its place, the sectors ran no faster than the wrapped hues in V8.
#if defined(__AVX2__) || defined(__aarch64__)
constexpr bool kSelectIsABlend = true;
#else
constexpr bool kSelectIsABlend = false;
#endif

// Whether the set has a fused multiply-add instruction: FMA, built into the AVX2 and AVX-512
// copies, and aarch64, where it is part of every CPU. Where it has, std::fma in a loop the
// compiler vectorises is that instruction; elsewhere it is a call per element.
#if defined(__FMA__) || defined(__aarch64__)
constexpr bool kFusesMultiplyAdd = true;
#else
constexpr bool kFusesMultiplyAdd = false;
#endif

using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
using HalfFloats = float __attribute__((vector_size(kLanes / 2 * sizeof(float))));
using Doubles = double __attribute__((vector_size(kLanes / 2 * sizeof(double))));

// `value` in every lane. (Adding it to zero lanes would turn -0 into +0.) The WebAssembly
// compiler keeps the loop below as a loop through memory, in every group that needs a constant.
[[gnu::always_inline]] inline Floats Splat(float value) {
#if defined(__wasm_simd128__)
  return std::bit_cast<Floats>(wasm_f32x4_splat(value));
#else
  Floats lanes;
  for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = value;
  return lanes;
#endif
}

// Every float truncated toward zero, as a float; the lanes must lie within the int32 range.
using Ints = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
[[gnu::always_inline]] inline Floats Truncated(Floats lanes) {
  return __builtin_convertvector(__builtin_convertvector(lanes, Ints), Floats);
}

// Each float minus the whole number nearest it (ties to even), which lies in -1/2 .. 1/2, for
// lanes from +0 up to 2^22; a caller tests the range apart. AVX-512 has one instruction for it,
// NEON one for the rounding (ties to even, as the default rounding mode; the difference of such
// a lane and its nearest whole number is exact); elsewhere adding 2^23 and taking it away again
// rounds such a lane to a whole number (below 0 the sum falls under 2^23, where floats step by
// halves).
[[gnu::always_inline]] inline Floats OffsetFromWhole(Floats lanes) {
#if defined(__AVX512DQ__)
  __m512 packed;
  std::memcpy(&packed, &lanes, sizeof packed);
  const __m512 offset = _mm512_reduce_ps(packed, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  Floats result;
  std::memcpy(&result, &offset, sizeof result);
  return result;
#elif defined(__wasm_simd128__)
  // f32x4.nearest rounds to the nearest whole number, ties to even, like the shift below.
  return lanes - std::bit_cast<Floats>(wasm_f32x4_nearest(std::bit_cast<v128_t>(lanes)));
#elif defined(__aarch64__)
  return lanes - vrndnq_f32(lanes);
#else
  constexpr float kRoundingShift = 0x1p23f;
  return lanes - ((lanes + kRoundingShift) - kRoundingShift);
#endif
}

#if defined(__FMA__)
// fused(a, b, c) on the lanes as the intrinsics' register type Packed.
template <class Packed, class Lanes, class Fused>
[[gnu::always_inline]] inline Lanes AsPacked(Lanes a, Lanes b, Lanes c, Fused fused) {
  return std::bit_cast<Lanes>(fused(std::bit_cast<Packed>(a), std::bit_cast<Packed>(b), std::bit_cast<Packed>(c)));
}
#endif

// a * b + c in every lane of float or double lanes, rounded once (a * b + c written out rounds
// twice, and may differ in the last bit): exactness arguments that count roundings rely on it. AVX2
// and AVX-512 kernels are built with FMA, and aarch64 always has it. Elsewhere (SSE2, WebAssembly)
// the library function serves, lane by lane: correctly rounded (WebAssembly's is the C library's
// software fma; relaxed SIMD's fused form may round twice and is never used), but a call per lane,
// so callers there either never run (HSLToRGB takes its sector steps only where a select is a
// blend) or have an exact product and use SumWithExactProduct.
template <class Lanes>
[[gnu::always_inline]] inline Lanes MulAddRoundedOnce(Lanes a, Lanes b, Lanes c) {
  static_assert(std::is_same_v<Lanes, Floats> || std::is_same_v<Lanes, Doubles>);
  [[maybe_unused]] constexpr bool kFloats = std::is_same_v<Lanes, Floats>;
#if defined(__FMA__) && defined(__AVX512F__)
  if constexpr (kFloats) {
    return AsPacked<__m512>(a, b, c, [](__m512 x, __m512 y, __m512 z) { return _mm512_fmadd_ps(x, y, z); });
  } else {
    return AsPacked<__m512d>(a, b, c, [](__m512d x, __m512d y, __m512d z) { return _mm512_fmadd_pd(x, y, z); });
  }
#elif defined(__FMA__)
  if constexpr (kFloats) {
    return AsPacked<__m256>(a, b, c, [](__m256 x, __m256 y, __m256 z) { return _mm256_fmadd_ps(x, y, z); });
  } else {
    return AsPacked<__m256d>(a, b, c, [](__m256d x, __m256d y, __m256d z) { return _mm256_fmadd_pd(x, y, z); });
  }
#elif defined(__aarch64__)
  if constexpr (kFloats) {
    return vfmaq_f32(c, a, b);
  } else {
    return vfmaq_f64(c, a, b);
  }
#else
  Lanes result;
  for (std::size_t i = 0; i < sizeof a / sizeof a[0]; ++i) result[i] = std::fma(a[i], b[i], c[i]);
  return result;
#endif
}

// a * b + c for lanes whose products a * b are exact: rounded once, as the fused operation
// rounds it, so where there is no fused instruction the plain one serves.
[[gnu::always_inline]] inline Doubles SumWithExactProduct(Doubles a, Doubles b, Doubles c) {
  if constexpr (kFusesMultiplyAdd) {
    return MulAddRoundedOnce(a, b, c);
  } else {
    return a * b + c;
  }
}

// The lanes' bits as unsigned integers: for floats from +0 up, they grow with the value, and
// every negative float's lie above them all.
using Bits = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
[[gnu::always_inline]] inline Bits BitsOf(Floats lanes) {
  Bits bits;
  std::memcpy(&bits, &lanes, sizeof bits);
  return bits;
}

// The result of comparing float lanes: all bits set in a lane where the comparison holds.
using Mask = decltype(Floats{} < Floats{});

// Whether the comparison holds in any lane: one test of the lanes' sign bits (with NEON, of
// their largest).
[[gnu::always_inline]] inline bool AnyLane(Mask mask) {
#if defined(__AVX512F__)
  __m512i bits;
  std::memcpy(&bits, &mask, sizeof bits);
  return _mm512_movepi32_mask(bits) != 0;
#elif defined(__AVX2__)
  __m256 bits;
  std::memcpy(&bits, &mask, sizeof bits);
  return _mm256_movemask_ps(bits) != 0;
#elif defined(__wasm_simd128__)
  return wasm_v128_any_true(std::bit_cast<v128_t>(mask));  // a lane's bits are all set or none
#elif defined(__aarch64__)
  return vmaxvq_u32(vreinterpretq_u32_s32(mask)) != 0;
#else
  unsigned any = 0;
  for (std::size_t i = 0; i < kLanes; ++i) any |= static_cast<unsigned>(mask[i]);
  return any != 0;
#endif
}

// Lanes i .. i + kLanes - 1 of a plane of n values; lanes past n read as `beyond` (0 unless a
// caller needs them to pass a test) and are not written (see ForEachLaneGroup).
[[gnu::always_inline]] inline Floats LoadLanes(const float* plane, std::size_t i, std::size_t n, float beyond = 0.0f) {
  Floats lanes = Splat(beyond);
  if (n - i >= kLanes) {
    std::memcpy(&lanes, plane + i, sizeof lanes);
  } else {
    std::memcpy(&lanes, plane + i, (n - i) * sizeof(float));
  }
  return lanes;
}
[[gnu::always_inline]] inline void StoreLanes(float* plane, std::size_t i, std::size_t n, Floats lanes) {
  if (n - i >= kLanes) {
    std::memcpy(plane + i, &lanes, sizeof lanes);
  } else {
    std::memcpy(plane + i, &lanes, (n - i) * sizeof(float));
  }
}

// Calls group(i, end) for the groups of kLanes values that cover 0 .. n; `group` must be
// inlined. With AVX2 and AVX-512, every whole group comes first, with end = i + kLanes, then the
// partial group at the end, if any, with end = n: given the whole groups apart, GCC compiles
// their LoadLanes and StoreLanes to plain vector moves, where mixed with the partial one it
// routed every such load and store through the stack. With SSE2 the two copies of the group need
// more than its 16 registers and spill, so there one loop takes every group
// with end = n.
template <class Group>
[[gnu::always_inline]] inline void ForEachLaneGroup(std::size_t n, Group group) {
  std::size_t i = 0;
#if defined(__AVX2__)
  for (; n - i >= kLanes; i += kLanes) group(i, i + kLanes);
  if (i < n) group(i, n);
#else
  for (; i < n; i += kLanes) group(i, n);
#endif
}

// The lanes as doubles in two halves, the low lanes and the high ones. The arithmetic applies
// to both halves.
struct Wide {
  Doubles low;
  Doubles high;
};
[[gnu::always_inline]] inline Wide operator+(Wide a, Wide b) {
  return {a.low + b.low, a.high + b.high};
}
[[gnu::always_inline]] inline Wide operator-(Wide a, Wide b) {
  return {a.low - b.low, a.high - b.high};
}
[[gnu::always_inline]] inline Wide operator*(Wide a, Wide b) {
  return {a.low * b.low, a.high * b.high};
}
[[gnu::always_inline]] inline Wide operator/(Wide a, Wide b) {
  return {a.low / b.low, a.high / b.high};
}
[[gnu::always_inline]] inline Wide Splat(double value) {
#if defined(__wasm_simd128__)
  const auto splat = std::bit_cast<Doubles>(wasm_f64x2_splat(value));
  return {splat, splat};
#else
  Doubles half;
  for (std::size_t i = 0; i < kLanes / 2; ++i) half[i] = value;
  return {half, half};
#endif
}
// A double constant stands for itself in every lane, on either side.
[[gnu::always_inline]] inline Wide operator-(double a, Wide b) {
  return Splat(a) - b;
}
[[gnu::always_inline]] inline Wide operator*(double a, Wide b) {
  return Splat(a) * b;
}
[[gnu::always_inline]] inline Wide operator/(Wide a, double b) {
  return a / Splat(b);
}

// A comparison of double lanes, half by half, and the select it steers.
using HalfMask = decltype(Doubles{} < Doubles{});
struct WideMask {
  HalfMask low;
  HalfMask high;
};
[[gnu::always_inline]] inline WideMask operator<(Wide a, double b) {
  return {a.low < b, a.high < b};
}
[[gnu::always_inline]] inline WideMask operator<=(Wide a, double b) {
  return {a.low <= b, a.high <= b};
}
// Lane by lane, `a` where `take` holds and `b` elsewhere.
[[gnu::always_inline]] inline Wide Select(WideMask take, Wide a, Wide b) {
  return {take.low ? a.low : b.low, take.high ? a.high : b.high};
}

// The low or high half of the lanes (from lane `first` on), and two halves joined again.
template <std::size_t first, std::size_t... lane>
[[gnu::always_inline]] inline HalfFloats HalfOf(Floats lanes, std::index_sequence<lane...> /*unused*/) {
  return __builtin_shufflevector(lanes, lanes, (first + lane)...);
}
template <std::size_t... lane>
[[gnu::always_inline]] inline Floats Joined(HalfFloats low, HalfFloats high, std::index_sequence<lane...> /*unused*/) {
  return __builtin_shufflevector(low, high, lane..., (kLanes / 2 + lane)...);
}

// Every float as the double of the same value (exact), and back, each rounded to float. GCC 12
// lowers the generic widening of a half through 128-bit pieces (for SSE2, through the stack; for
// NEON, lane by lane through scalar conversions), so each set widens each half with one
// instruction of its own (SSE2 moves its high half down first). The generic narrowing converts
// each half with one instruction, but for AVX2 and AVX-512 GCC 12 then copies each converted half
// to itself (vmovaps %xmm0,%xmm0: a move that clears the register's upper part) before joining
// them; the casts and insert of the intrinsics join them without, so every set narrows with
// instructions of its own too. AVX-512 uses the masked forms with every lane set: the same
// instructions, without the undefined source GCC's plain forms warn about. NEON's narrowing
// rounds as the scalar one does, to nearest (not its round-to-odd form).
[[gnu::always_inline]] inline Wide Widen(Floats lanes) {
#if defined(__AVX2__)
#if defined(__AVX512F__)
  __m512 packed;
  std::memcpy(&packed, &lanes, sizeof packed);
  const __m512d low = _mm512_maskz_cvtps_pd(0xFF, _mm512_maskz_extractf32x8_ps(0xFF, packed, 0));
  const __m512d high = _mm512_maskz_cvtps_pd(0xFF, _mm512_maskz_extractf32x8_ps(0xFF, packed, 1));
#else
  __m256 packed;
  std::memcpy(&packed, &lanes, sizeof packed);
  const __m256d low = _mm256_cvtps_pd(_mm256_castps256_ps128(packed));
  const __m256d high = _mm256_cvtps_pd(_mm256_extractf128_ps(packed, 1));
#endif
  Wide wide;
  std::memcpy(&wide.low, &low, sizeof low);
  std::memcpy(&wide.high, &high, sizeof high);
  return wide;
#elif defined(__wasm_simd128__)
  // f64x2.promote_low_f32x4 widens the two low lanes; the high ones are moved down first.
  const v128_t packed = std::bit_cast<v128_t>(lanes);
  return {std::bit_cast<Doubles>(wasm_f64x2_promote_low_f32x4(packed)),
          std::bit_cast<Doubles>(wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(packed, packed, 2, 3, 2, 3)))};
#elif defined(__aarch64__)
  return {vcvt_f64_f32(vget_low_f32(lanes)), vcvt_high_f64_f32(lanes)};
#elif defined(__SSE2__)
  const __m128 packed = std::bit_cast<__m128>(lanes);
  return {std::bit_cast<Doubles>(_mm_cvtps_pd(packed)),
          std::bit_cast<Doubles>(_mm_cvtps_pd(_mm_movehl_ps(packed, packed)))};
#else
  constexpr auto kHalf = std::make_index_sequence<kLanes / 2>();
  return {__builtin_convertvector(HalfOf<0>(lanes, kHalf), Doubles),
          __builtin_convertvector(HalfOf<kLanes / 2>(lanes, kHalf), Doubles)};
#endif
}
[[gnu::always_inline]] inline Floats Narrow(Wide wide) {
#if defined(__wasm_simd128__)
  // f32x4.demote_f64x2_zero rounds two doubles into the low lanes; one shuffle joins the halves.
  const v128_t low = wasm_f32x4_demote_f64x2_zero(std::bit_cast<v128_t>(wide.low));
  const v128_t high = wasm_f32x4_demote_f64x2_zero(std::bit_cast<v128_t>(wide.high));
  return std::bit_cast<Floats>(wasm_i32x4_shuffle(low, high, 0, 1, 4, 5));
#elif defined(__aarch64__)
  return vcvt_high_f32_f64(vcvt_f32_f64(wide.low), wide.high);
#elif defined(__AVX512F__)
  return std::bit_cast<Floats>(
      _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_maskz_cvtpd_ps(0xFF, std::bit_cast<__m512d>(wide.low))),
                         _mm512_maskz_cvtpd_ps(0xFF, std::bit_cast<__m512d>(wide.high)), 1));
#elif defined(__AVX2__)
  return std::bit_cast<Floats>(
      _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(std::bit_cast<__m256d>(wide.low))),
                           _mm256_cvtpd_ps(std::bit_cast<__m256d>(wide.high)), 1));
#elif defined(__SSE2__)
  return std::bit_cast<Floats>(
      _mm_movelh_ps(_mm_cvtpd_ps(std::bit_cast<__m128d>(wide.low)), _mm_cvtpd_ps(std::bit_cast<__m128d>(wide.high))));
#else
  return Joined(__builtin_convertvector(wide.low, HalfFloats), __builtin_convertvector(wide.high, HalfFloats),
                std::make_index_sequence<kLanes / 2>());
#endif
}

// The larger of each lane and 0 (0 for NaN), then the smaller of that and 1: a lane clamped to
// 0 .. 1 by the two comparisons (0 < x ? x : 0, then x < 1 ? x : 1) that x86's maximum and
// minimum instructions make, NaN included (they give their second operand when a comparison
// fails). GCC 12 keeps the generic selects as comparisons and blends, so x86 uses the
// instructions; elsewhere the selects serve (NEON's and WebAssembly's maximum give NaN for NaN).
[[gnu::always_inline]] inline Floats ClampedToUnit(Floats lanes) {
#if defined(__AVX512F__)
  // The masked forms with every lane set, as in Widen.
  const __m512 packed = std::bit_cast<__m512>(lanes);
  return std::bit_cast<Floats>(
      _mm512_maskz_min_ps(0xFFFF, _mm512_maskz_max_ps(0xFFFF, packed, _mm512_setzero_ps()), _mm512_set1_ps(1.0f)));
#elif defined(__AVX2__)
  return std::bit_cast<Floats>(
      _mm256_min_ps(_mm256_max_ps(std::bit_cast<__m256>(lanes), _mm256_setzero_ps()), _mm256_set1_ps(1.0f)));
#elif defined(__SSE2__)
  return std::bit_cast<Floats>(
      _mm_min_ps(_mm_max_ps(std::bit_cast<__m128>(lanes), _mm_setzero_ps()), _mm_set1_ps(1.0f)));
#else
  const Floats raised = 0.0f < lanes ? lanes : Splat(0.0f);
  return raised < 1.0f ? raised : Splat(1.0f);
#endif
}

// The correctly rounded square root of every lane, as std::sqrt gives it for one double.
[[gnu::always_inline]] inline Doubles SquareRoot(Doubles lanes) {
#if defined(__AVX512F__)
  // The masked form with every lane set: the plain one's undefined source draws a warning.
  return std::bit_cast<Doubles>(_mm512_maskz_sqrt_pd(0xFF, std::bit_cast<__m512d>(lanes)));
#elif defined(__AVX2__)
  return std::bit_cast<Doubles>(_mm256_sqrt_pd(std::bit_cast<__m256d>(lanes)));
#elif defined(__wasm_simd128__)
  return std::bit_cast<Doubles>(wasm_f64x2_sqrt(std::bit_cast<v128_t>(lanes)));
#elif defined(__aarch64__)
  return vsqrtq_f64(lanes);
#elif defined(__SSE2__)
  return std::bit_cast<Doubles>(_mm_sqrt_pd(std::bit_cast<__m128d>(lanes)));
#else
  for (std::size_t i = 0; i < kLanes / 2; ++i) lanes[i] = std::sqrt(lanes[i]);
  return lanes;
#endif
}

}  // namespace
}  // namespace pigmora::simd::PIGMORA_ISA
