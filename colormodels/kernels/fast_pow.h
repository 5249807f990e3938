// Internal, included only by the kernel sources: a vectorisable x^a for the CIE transfer
// functions, and the test that decides when its result may stand in for std::pow.
//
// x^a = exp(a log x), from arithmetic alone: no table, so nothing for the compiler to turn
// into scalar loads, and every step is a plain double or 64-bit integer operation, or a multiply
// and add fused where the instruction set has them (MulAdd): only the size of the error matters
// here, and one rounding in place of two can only shrink it.
//   log x: x = 2^k m with m in [sqrt(1/2), sqrt(2)), read from the bits; log m = 2 atanh z with
//          z = (m - 1)/(m + 1), |z| <= 0.1716, by its odd series to z^17 (remainder < 2^-51).
//   exp e: k = round(e / ln 2), s = e - k ln 2 (ln 2 in two parts), |s| <= 0.347, by the Taylor
//          series to s^12 (remainder < 2^-52), times 2^k built in the exponent field.
// Over the domain [2^-9, 4) and the exponents 1/3, 1/2.4 and 2.4, |a log x| < 15; the rounding
// errors of log x (relative, a few units of 2^-53, no cancellation since |k ln 2| >= 0.69
// exceeds |log m| <= 0.35 whenever k != 0) times a give an absolute error in e, and so a
// relative error in the result, under 2^-46. std::pow is within about one unit in the last
// place (2^-52) of the true value too. So wherever every double within 2^-40 of our result
// rounds to one and the same float, the float rounding of std::pow's result (and of a monotonic
// step applied to it) is that same float; elsewhere, about one value in 30,000, the kernels call
// std::pow itself. The exhaustive check (tests/colormodels/pow_exhaustive_check.cpp) confirms
// it for every float of the three steps.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "colormodels/kernels/block.h"

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

constexpr double kPowDomainLow = 0x1p-9;
constexpr double kPowDomainHigh = 0x1p2;

// a * b + c, with one rounding where the instruction set fuses them (the series below only
// need to be close, and a fused step is never further off than the two it replaces).
inline double MulAdd(double a, double b, double c) {
#if defined(__FMA__)
  return __builtin_fma(a, b, c);
#else
  return a * b + c;
#endif
}
inline float MulAdd(float a, float b, float c) {
#if defined(__FMA__)
  return __builtin_fmaf(a, b, c);
#else
  return a * b + c;
#endif
}

inline bool InPowDomain(double x) {
  return x >= kPowDomainLow && x < kPowDomainHigh;  // false for NaN
}

// ln 2 split so that k * kLn2High is exact for |k| < 2^20 (its low 32 bits are zero).
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = kLn2 - kLn2High;
// Adding it to a double of magnitude below 2^51 rounds that to an integer, left in the low bits.
constexpr double kRoundingShift = 0x1.8p52;
constexpr std::uint64_t kExponentOne = 0x3ff0000000000000;
// Shifts the bits of x so that the exponent field steps up at m = sqrt(2), not at 2.
constexpr std::uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bcd;
constexpr std::uint64_t kRollAtSqrtTwo = kExponentOne - kSqrtHalfBits;

// log x for a positive normal x. The integer k is turned into a double through the exponent
// field (2^52 + field, minus 2^52 + 1023), as AVX2 has no 64-bit integer to double conversion.
inline double LogPositive(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t field = (bits + kRollAtSqrtTwo) >> 52;  // k + 1023
  const double m = std::bit_cast<double>(bits - (field << 52) + kExponentOne);
  const double k = std::bit_cast<double>(0x4330000000000000 | field) - (0x1p52 + 1023.0);
  const double z = (m - 1.0) / (m + 1.0);  // m - 1 exact (Sterbenz)
  const double z2 = z * z;
  // Estrin's scheme: the terms pair up independently, so the chain of dependent roundings
  // is three multiply-adds long instead of seven (the error stays a few units of 2^-53).
  const double z4 = z2 * z2;
  const double z8 = z4 * z4;
  const double low = MulAdd(z4, MulAdd(z2, 2.0 / 9.0, 2.0 / 7.0), MulAdd(z2, 2.0 / 5.0, 2.0 / 3.0));
  const double high = MulAdd(z4, MulAdd(z2, 2.0 / 17.0, 2.0 / 15.0), MulAdd(z2, 2.0 / 13.0, 2.0 / 11.0));
  const double series = MulAdd(z8, high, low);
  const double logM = MulAdd(z * z2, series, 2.0 * z);
  return MulAdd(k, kLn2, logM);
}

// exp e for |e| < 2^9, so that 2^k is a normal double.
inline double ExpModerate(double e) {
  const double shifted = MulAdd(e, 1.0 / kLn2, kRoundingShift);
  const double k = shifted - kRoundingShift;
  const double s = (e - k * kLn2High) - k * kLn2Low;
  // Estrin's scheme again (the powers of s beside the pairs), four multiply-adds deep.
  const double s2 = s * s;
  const double s4 = s2 * s2;
  const double s8 = s4 * s4;
  const double terms0to3 = MulAdd(s2, MulAdd(s, 1.0 / 6.0, 1.0 / 2.0), 1.0 + s);
  const double terms4to7 = MulAdd(s2, MulAdd(s, 1.0 / 5040.0, 1.0 / 720.0), MulAdd(s, 1.0 / 120.0, 1.0 / 24.0));
  const double terms8to11 =
      MulAdd(s2, MulAdd(s, 1.0 / 39916800.0, 1.0 / 3628800.0), MulAdd(s, 1.0 / 362880.0, 1.0 / 40320.0));
  const double terms8to12 = MulAdd(s4, 1.0 / 479001600.0, terms8to11);
  const double series = MulAdd(s8, terms8to12, MulAdd(s4, terms4to7, terms0to3));
  // k from the low bits of the shifted sum (two's complement, wrapping for negative k), moved
  // into the exponent field: 2^k exactly.
  const std::uint64_t kBits = std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(kRoundingShift);
  const double twoToK = std::bit_cast<double>((kBits << 52) + kExponentOne);
  return series * twoToK;
}

// x^a for x in [2^-9, 4); callers substitute 1 for x outside and fall back to std::pow there.
inline double PowInDomain(double x, double a) {
  return ExpModerate(a * LogPositive(x));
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
  const float series = MulAdd(z2, MulAdd(z2, MulAdd(z2, 2.0f / 7.0f, 2.0f / 5.0f), 2.0f / 3.0f), 2.0f);
  return MulAdd(k, 0.693147182f, z * series);
}

// A rough e^e in float lanes for |e| < 3, relative error below 3e-6: k = round(e / ln 2),
// s = e - k ln 2 in [-0.35, 0.35], the Taylor series to s^5, times 2^k in the exponent field.
inline float RoughExp(float e) {
  constexpr float kShift = 0x1.8p23f;  // adding it rounds a float of magnitude below 2^22 to an integer
  const float shifted = MulAdd(e, 1.44269502f, kShift);
  const float k = shifted - kShift;
  const float s = MulAdd(-k, 0.693147182f, e);
  const float series = MulAdd(
      s, MulAdd(s, MulAdd(s, MulAdd(s, MulAdd(s, 1.0f / 120.0f, 1.0f / 24.0f), 1.0f / 6.0f), 1.0f / 2.0f), 1.0f), 1.0f);
  const std::uint32_t kBits = std::bit_cast<std::uint32_t>(shifted) - std::bit_cast<std::uint32_t>(kShift);
  return series * std::bit_cast<float>((kBits << 23) + 0x3f800000u);
}

// x^a for a = 1/3 rounded to float (1/3 + d, d = 9.93e-9) and x in [2^-9, 4), far cheaper than
// PowInDomain: x^a = cbrt(x) * x^d. The cube root starts from the rough e^(log x / 3) (relative
// error below 2^-18) and takes one Halley step y (y^3 + 2x) / (2 y^3 + x), which cubes the error
// (below 2^-52, plus a few roundings of 2^-53). x^d = e^(d log x) = 1 + d log x to within
// (d log x)^2 / 2 < 2^-48, and the rough log's error of 1e-6 moves d log x by 1e-14 < 2^-46.
// So the result is within a relative 2^-45 of the true power, well inside RoundsSurely's margin;
// the exhaustive check confirms it for every float of the step.
inline double PowOneThirdInDomain(float x) {
  const float roughLog = RoughLog(x);
  const double seed = RoughExp(roughLog * (1.0f / 3.0f));
  const double cube = seed * seed * seed;
  const double root = seed * MulAdd(2.0, D(x), cube) / MulAdd(2.0, cube, D(x));
  constexpr double kExcess = static_cast<double>(1.0f / 3.0f) - 1.0 / 3.0;  // d
  return root * MulAdd(kExcess, D(roughLog), 1.0);
}

// Whether every double within a relative 2^-40 of `value` rounds to the same float. NaN fails.
inline bool RoundsSurely(double value) {
  const double size = std::fabs(value);
  return static_cast<float>(MulAdd(size, -0x1p-40, value)) == static_cast<float>(MulAdd(size, 0x1p-40, value));
}

}  // namespace
}  // namespace pigmora::kernels::PIGMORA_ISA
