#include "grid/brush_weights.h"

#include <algorithm>
#include <cmath>

namespace pigmora {
namespace {

constexpr float kFarWeightPerCell = 0.005f;
constexpr float kWeightFloor = 0.01f;
constexpr double kNearWeightCap = 0.5;

double NearWeight(double distance) {
  return std::min(kNearWeightCap, 1.0 / std::max(std::pow(distance, 0.25), 1.0));
}

}  // namespace

BrushWeights ComputeBrushWeights(std::int64_t dx, std::int64_t dy) {
  // Exact in 64 bits: each offset is below 2^31, so the sum stays below 2^63.
  const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const auto farWeight = static_cast<float>(distance * kFarWeightPerCell);
  return {std::max(static_cast<double>(kWeightFloor), NearWeight(distance)),
          std::max(static_cast<double>(kWeightFloor), static_cast<double>(farWeight))};
}

BrushWeightTable::BrushWeightTable() {
  // The weights are symmetric in dx and dy: each pair is computed once and mirrored.
  for (std::size_t dx = 0; dx < kSide; ++dx) {
    for (std::size_t dy = dx; dy < kSide; ++dy) {
      const BrushWeights weights = ComputeBrushWeights(static_cast<std::int64_t>(dx), static_cast<std::int64_t>(dy));
      near_[dx][dy] = near_[dy][dx] = weights.near;
      far_[dx][dy] = far_[dy][dx] = static_cast<float>(weights.far);  // exact: a float value
    }
  }
}

const BrushWeightTable& BrushWeightTable::Get() {
  // Built once, thread-safely, on the first brush stroke; immutable afterwards.
  static const std::unique_ptr<const BrushWeightTable> table(new BrushWeightTable());
  return *table;
}

}  // namespace pigmora
