// Internal, included only by the kernel sources: a vectorisable x^a for the CIE transfer
// functions, and the test that decides when its result may stand in for std::pow.
//
// Each exponent a is a float: p/n + d for a small fraction p/n (1/3, 12/5, 5/12) and the
// float's excess d (|d| < 1e-7). With m = ceil(p/n) and q = m n - p (0 < q < n), x^(p/n) is
// x^m times the inverse root x^(-q/n), the number w with w^n x^q = 1:
//   seed:  z, a rough e^(-(q/n) log x) in float lanes, from arithmetic alone (no table, so
//          nothing for the compiler to turn into scalar loads); relative error below 2^-17
//          (7.6e-6): the log's 1e-6 times q/n <= 2/3, the rounding of that product (below
//          2^-23) and of the float -q/n (2^-24 of a product below 4), and the exp's 3e-6 make
//          4.1e-6, which leaves room for a log taken of a float within a relative 1.8e-7 of x.
//   root:  with rho = z^n x^q - 1 (|rho| < n 2^-17 (1 + 2^-14)), w = z (1 + rho)^(-1/n)
//          = z (1 - rho/n + (n+1)/(2n^2) rho^2 - ...). Each coefficient is below the one before
//          it in magnitude (their ratios are (k + 1/n)/(k + 1)), so each term is below |rho|
//          times the one before, and stopping after rho^2 errs by less than (n+1)(2n+1)/(6n^3)
//          |rho|^3 / (1 - |rho|), for either sign of rho: 2^-48.8 (n = 3), 2^-47.5 (n = 5),
//          2^-45.2 (n = 12). No division: the multiplications and fused steps run on every
//          port that multiplies.
//   x^d:   1 + u with u = d log x, from the rough log: its error of 1.1e-6 moves u by under
//          2^-43, and the u^2/2 left out is below 2^-45 (|u| < 2.3e-7).
// With a few dozen roundings of 2^-53 the result is within a relative 2^-42 of the true power
// over the domain [2^-9, 4), and std::pow is within about one unit in the last place (2^-52) of
// it too. Wherever every double within 2^-40 of our result rounds to one and the same float, the
// float rounding of std::pow's result (and of a monotonic step applied to it) is that same float;
// elsewhere, about one value in 30,000, the kernels call std::pow itself. The exhaustive check
// (tests/colormodels/pow_exhaustive_check.cpp) confirms it for every float of the three steps.
// A multiply and an add are fused where the instruction set has them (MulAddRoundedOnceOrTwice):
// only the size of the error matters here, and one rounding in place of two can only shrink it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "colormodels/kernels/block.h"
#include "simd/lanes.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

constexpr double kPowDomainLow = 0x1p-9;
constexpr double kPowDomainHigh = 0x1p2;

// a * b + c, rounded once where the instruction set fuses them and twice elsewhere, so its last
// bit depends on the set: for the steps below, which only need to be close (a fused step is
// never further off than the two it replaces), never where a result must be exact.
template <class Real>
inline Real MulAddRoundedOnceOrTwice(Real a, Real b, Real c) {
  if constexpr (kFusesMultiplyAdd) {
    return std::fma(a, b, c);
  } else {
    return a * b + c;
  }
}

// A rough log x in float lanes for a positive normal float x, absolute error below 1e-6 over the
// domain: x = 2^k m with m in [sqrt(1/2), sqrt(2)), log m = 2 atanh z by its series to z^7
// (remainder below 3e-8), k log 2 with k <= 9 in magnitude.
inline float RoughLog(float x) {
  constexpr std::uint32_t kOneBits = 0x3f800000;
  constexpr std::uint32_t kRoll = kOneBits - 0x3f3504f3;  // shifts the exponent step to sqrt(2)
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t field = (bits + kRoll) >> 23;  // k + 127
  const float m = std::bit_cast<float>(bits - (field << 23) + kOneBits);
  const auto k = static_cast<float>(static_cast<std::int32_t>(field) - 127);
  const float z = (m - 1.0f) / (m + 1.0f);
  const float z2 = z * z;
  const float series = MulAddRoundedOnceOrTwice(
      z2, MulAddRoundedOnceOrTwice(z2, MulAddRoundedOnceOrTwice(z2, 2.0f / 7.0f, 2.0f / 5.0f), 2.0f / 3.0f), 2.0f);
  return MulAddRoundedOnceOrTwice(k, 0.693147182f, z * series);
}

// A rough e^e in float lanes for |e| < 16, relative error below 3e-6: k = round(e / ln 2),
// s = e - k ln 2 in [-0.35, 0.35], the Taylor series to s^5, times 2^k in the exponent field.
inline float RoughExp(float e) {
  constexpr float kShift = 0x1.8p23f;  // adding it rounds a float of magnitude below 2^22 to an integer
  const float shifted = MulAddRoundedOnceOrTwice(e, 1.44269502f, kShift);
  const float k = shifted - kShift;
  const float s = MulAddRoundedOnceOrTwice(-k, 0.693147182f, e);
  const float series = MulAddRoundedOnceOrTwice(
      s,
      MulAddRoundedOnceOrTwice(
          s,
          MulAddRoundedOnceOrTwice(
              s, MulAddRoundedOnceOrTwice(s, MulAddRoundedOnceOrTwice(s, 1.0f / 120.0f, 1.0f / 24.0f), 1.0f / 6.0f),
              1.0f / 2.0f),
          1.0f),
      1.0f);
  // Times 2^k by adding k to the exponent field, an integer addition in place of a multiplication
  // (same bits: the series lies in [0.7, 1.42] and k in [-23, 23], so the product is normal).
  const std::uint32_t kBits = std::bit_cast<std::uint32_t>(shifted) - std::bit_cast<std::uint32_t>(kShift);
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(series) + (kBits << 23));
}

// x^m for a whole m >= 1, by squaring: x^12 takes four multiplications, x^5 three, x^3 two.
template <int m>
inline double WholePower(double x) {
  if constexpr (m == 1) {
    return x;
  } else if constexpr (m % 2 == 0) {
    const double half = WholePower<m / 2>(x);
    return half * half;
  } else {
    return WholePower<m - 1>(x) * x;
  }
}

// How x^(p/n) splits: x^kWhole times the inverse root x^(-kRoot/n).
template <int p, int n>
struct RootSplit {
  static constexpr int kWhole = (p + n - 1) / n;
  static constexpr int kRoot = kWhole * n - p;
  static_assert(kRoot > 0 && kRoot < n, "p/n is a fraction, not a whole power");
};

// The seed z of x^(-q/n) in float lanes, from the rough log of x.
template <int p, int n>
inline float RoughInverseRoot(float roughLog) {
  constexpr float kExponent = -static_cast<float>(RootSplit<p, n>::kRoot) / static_cast<float>(n);
  return RoughExp(roughLog * kExponent);
}

// x^exponent for x in [2^-9, 4), given in double and rounded to float, where the float exponent
// lies within 1e-7 of p/n, from RoughLog of x and its RoughInverseRoot seed; callers keep x
// inside the domain (a substitute where the value is not wanted) and fall back to std::pow
// outside it.
template <int p, int n>
inline double FractionPower(double x, float roughLog, float seed, float exponent) {
  using Split = RootSplit<p, n>;
  const double z = seed;
  const double rho = MulAddRoundedOnceOrTwice(WholePower<Split::kRoot>(x), WholePower<n>(z), -1.0);
  const double series = rho * MulAddRoundedOnceOrTwice(rho, (n + 1.0) / (2.0 * n * n), -1.0 / n);
  const double excess = D(exponent) - static_cast<double>(p) / n;  // d
  const double u = excess * D(roughLog);
  const double seeded = WholePower<Split::kWhole>(x) * z;
  const double withExcess = MulAddRoundedOnceOrTwice(seeded, u, seeded);
  return MulAddRoundedOnceOrTwice(withExcess, series, withExcess);
}

// Whether every double within a relative 2^-40 of `value` rounds to the same float, for a
// positive `value` in float's normal range (the callers' results, for inputs in the domain), read
// from its bits alone. In the binade [2^k, 2^(k+1)) doubles are spaced 2^(k-52) and floats
// 2^(k-23), so the rounding boundaries (midpoints between floats) are the doubles whose low 29
// bits are 2^28; the nearest ones outside the binade lie at least 2^27 spacings away. The doubles
// within 2^-40 of `value` (below 2^(k+1-40) = 2^13 spacings) all round alike, rounding being
// monotonic, if the low 29 bits are more than 2^13 from 2^28: (low - (2^28 - 2^13)) mod 2^29 >
// 2^14. The test reads only the low 32 bits, so eight values share a register with 32-bit lanes.
inline bool RoundsSurely(double value) {
  constexpr std::uint32_t kMidpoint = 1u << 28;
  constexpr std::uint32_t kMargin = 1u << 13;
  const auto low = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value));
  return static_cast<std::int32_t>((low - (kMidpoint - kMargin)) & ((kMidpoint << 1) - 1)) >
         static_cast<std::int32_t>(2 * kMargin);
}

}  // namespace
}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
