// Internal: the lookup tables of the kernels' power function (see fast_pow.h).
//
// log x is looked up by the top bits of x's double representation: the exponent and the first
// six mantissa bits pick a sub-interval of relative width 2^-6 whose centre c has 1/c and
// -log(1/c) stored. exp is looked up in steps of ln 2 / 32: 2^(k/32) for every k reached.
// Both tables are filled from the standard library's log and exp2 (errors below one unit in
// the last place of a double), once, on first use.
#pragma once

#include <cstdint>

namespace pigmora::kernels {

struct PowTables {
  // x in [2^-9, 2^2): eleven binades of 64 sub-intervals.
  static constexpr int kLogMantissaBits = 6;
  static constexpr int kLogShift = 52 - kLogMantissaBits;
  static constexpr std::int32_t kLogFirstKey = (1023 - 9) << kLogMantissaBits;  // key of 2^-9
  static constexpr int kLogEntries = 11 << kLogMantissaBits;
  static constexpr double kDomainLow = 0x1p-9;
  static constexpr double kDomainHigh = 0x1p2;

  // e = a log x for the exponents 1/3, 1/2.4 and 2.4 over that domain lies in (-15, 3.4), so
  // k = round(e * 32 / ln 2) in (-693, 157).
  static constexpr int kExpStepsPerOctave = 32;
  static constexpr std::int32_t kExpFirstStep = -720;
  static constexpr int kExpEntries = 900;

  double inverseCentre[kLogEntries];   // 1/c, rounded to double
  double logCentre[kLogEntries];       // -log(1/c) of that rounded 1/c
  double octaveFraction[kExpEntries];  // 2^(k/32) for k = kExpFirstStep + index
};

// The tables, filled on the first call; immutable afterwards.
const PowTables& GetPowTables();

}  // namespace pigmora::kernels
