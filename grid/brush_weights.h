// The brush's two weights for a cell at distance d (in cells) from the centre cell:
//   near = max(0.01, min(0.5, 1 / max(d^(1/4), 1)))   a double: 0.5 up to d = 16, d^(-1/4) beyond
//   far  = max(0.01, d x 0.005)                       d x 0.005 rounded to a float before the floor
// d is the square root of the integer squared distance, so both weights depend on the offset
// (dx, dy) only through dx^2 + dy^2. WeightTable holds them for every offset a cell can have
// from a centre inside the grid (|dx|, |dy| up to 127), computed once; a centre outside the
// grid, which only a drag that began outside the window gives, can put cells beyond the table,
// and those are computed directly with the same steps.
#pragma once

#include <cstdint>
#include <memory>

#include "grid/grid.h"

namespace pigmora {

struct BrushWeights {
  double near;  // with its floor applied
  double far;   // with its floor applied; always a float value
};

// The weights of a cell at offset (dx, dy) from the centre, |dx|, |dy| < 2^31.
BrushWeights ComputeBrushWeights(std::int64_t dx, std::int64_t dy);

class BrushWeightTable {
 public:
  static constexpr std::int64_t kLargestOffset = kGridSize - 1;

  // The one table, built on first use and never changed after.
  static const BrushWeightTable& Get();

  // Weights of the cells at offset (|dx|, 0 .. kLargestOffset), for 0 <= |dx| <= kLargestOffset.
  // The far weight is kept as the float it is: the floor of a float by a float is a float.
  const double* NearRow(std::int64_t dx) const { return near_[dx]; }
  const float* FarRow(std::int64_t dx) const { return far_[dx]; }

 private:
  static constexpr std::size_t kSide = kGridSize;
  BrushWeightTable();

  double near_[kSide][kSide];
  float far_[kSide][kSide];
};

}  // namespace pigmora
