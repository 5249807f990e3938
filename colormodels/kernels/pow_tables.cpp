/*
 * Fills the log and exp2 lookup tables on the first GetPowTables call; later calls return the same
 * tables.
 */
#include "colormodels/kernels/pow_tables.h"

#include <cmath>
#include <memory>

namespace pigmora::kernels {

namespace {

std::unique_ptr<const PowTables> FillPowTables() {
  auto tables = std::make_unique<PowTables>();
  for (int index = 0; index < PowTables::kLogEntries; ++index) {
    const int binade = index >> PowTables::kLogMantissaBits;  // 0 is [2^-9, 2^-8)
    const int step = index & ((1 << PowTables::kLogMantissaBits) - 1);
    // Index 70 is binade 1, step 6: width 2^-14, centre 2^-8 + 6.5 * 2^-14.
    const double width = std::ldexp(1.0, binade - 9 - PowTables::kLogMantissaBits);
    const double centre = std::ldexp(1.0, binade - 9) + (step + 0.5) * width;
    tables->inverseCentre[index] = 1.0 / centre;
    // Taken from the stored reciprocal, not from centre, so the reciprocal's rounding cancels in
    // log x = log(x * inverseCentre) + logCentre.
    tables->logCentre[index] = -std::log(tables->inverseCentre[index]);
  }
  for (int index = 0; index < PowTables::kExpEntries; ++index) {
    const int k = PowTables::kExpFirstStep + index;
    tables->octaveFraction[index] = std::exp2(static_cast<double>(k) / PowTables::kExpStepsPerOctave);
  }
  return tables;
}

}  // namespace

const PowTables& GetPowTables() {
  // A local static is initialised once, even when several threads make the first call together.
  static const std::unique_ptr<const PowTables> tables = FillPowTables();
  return *tables;
}

}  // namespace pigmora::kernels
