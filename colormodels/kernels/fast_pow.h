// Internal, included only by the kernel sources: a vectorisable x^a for the CIE transfer
// functions, and the test that decides when its result may stand in for std::pow.
//
// x^a = exp(a log x), both by table and short polynomial (tables in pow_tables.h):
//   log x = -log(1/c) + log1p(r), r = x (1/c) - 1, |r| <= 2^-7, degree 7 (remainder < 2^-59);
//   exp e = 2^(k/32) exp(s), k = round(32 e / ln 2), s = e - k ln 2 / 32, |s| <= 0.0109,
//   degree 6 (remainder < 2^-58).
// The rounding errors add up to well under 2^-45 relative (the largest is log x, |log x| < 6.3,
// times a up to 2.4). std::pow is within about one unit in the last place (2^-52) of the true
// value too. So wherever every double within 2^-40 of our result rounds to one and the same
// float, the float rounding of std::pow's result (and of a monotonic step applied to it) is that
// same float; elsewhere, about one value in 30,000, the kernels call std::pow itself.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "colormodels/kernels/block.h"
#include "colormodels/kernels/pow_tables.h"

namespace pigmora::kernels::PIGMORA_KERNEL_ISA {
namespace {

inline bool InPowDomain(double x) {
  return x >= PowTables::kDomainLow && x < PowTables::kDomainHigh;  // false for NaN
}

// x^a for x in [2^-9, 4); callers substitute 1 for x outside and fall back to std::pow there.
inline double PowInDomain(double x, double a, const PowTables& tables) {
  const auto key = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(x) >> PowTables::kLogShift);
  const std::int64_t logIndex = key - PowTables::kLogFirstKey;
  const double r = x * tables.inverseCentre[logIndex] - 1.0;  // exact subtraction (Sterbenz)
  double series = 1.0 / 7.0;
  series = -1.0 / 6.0 + r * series;
  series = 1.0 / 5.0 + r * series;
  series = -1.0 / 4.0 + r * series;
  series = 1.0 / 3.0 + r * series;
  series = -1.0 / 2.0 + r * series;
  series = 1.0 + r * series;
  const double logX = tables.logCentre[logIndex] + r * series;

  const double e = a * logX;
  constexpr double kRoundingShift = 0x1.8p52;  // adding it rounds to an integer
  constexpr double kStepsPerLog = PowTables::kExpStepsPerOctave / 0.69314718055994530942;
  constexpr double kLogPerStep = 0.69314718055994530942 / PowTables::kExpStepsPerOctave;
  const double shifted = e * kStepsPerLog + kRoundingShift;
  const double k = shifted - kRoundingShift;
  const double s = e - k * kLogPerStep;
  double expS = 1.0 / 720.0;
  expS = 1.0 / 120.0 + s * expS;
  expS = 1.0 / 24.0 + s * expS;
  expS = 1.0 / 6.0 + s * expS;
  expS = 1.0 / 2.0 + s * expS;
  expS = 1.0 + s * expS;
  expS = 1.0 + s * expS;
  // k read from the low bits of the shifted sum: the same integer, without a double-to-int64
  // conversion, which AVX2 lacks.
  const auto stepBits = std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(kRoundingShift);
  const std::int64_t expIndex = static_cast<std::int64_t>(stepBits) - PowTables::kExpFirstStep;
  return tables.octaveFraction[expIndex] * expS;
}

// Whether every double within a relative 2^-40 of `value` rounds to the same float. NaN fails.
inline bool RoundsSurely(double value) {
  const double margin = std::fabs(value) * 0x1p-40;
  return static_cast<float>(value - margin) == static_cast<float>(value + margin);
}

}  // namespace
}  // namespace pigmora::kernels::PIGMORA_KERNEL_ISA
