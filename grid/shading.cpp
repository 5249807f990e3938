// Tinting: with d the distance from the blob's centre and f = d / radius (0 at the centre, 1
// at the rim), each component of a touched cell becomes
//   c = (c x f + targ x (1 - f)) x str + c x (1 - str),
// evaluated in double from the float fields and rounded to float as it is stored; f itself
// is shared by the three components unrounded. A cell is touched unless d^2 > radius^2, so
// one exactly on the rim is touched but, with f = 1, keeps its colour.
//
// Which cells a blob can touch: those within the radius of its centre on each axis, and in
// each column those within the circle's half-chord. Both reaches are widened by a cell on
// each side and the exact test still decides inside them: rounding in the reach (errors of
// order 1e-10 of a cell for the magnitudes allowed) can never drop a cell the test would
// touch. A blob whose centre or radius is not finite or is beyond kPlainMagnitude gets the
// whole grid, where the exact test reproduces whatever its NaN or infinity does (a NaN
// radius, for one, touches every cell and turns it to NaN).
#include "grid/shading.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pigmora {
namespace {

constexpr double kCellsPerUnit = kGridSize;  // grid units: 1 = the side of the grid
constexpr double kLastCell = kGridSize - 1;
constexpr double kPlainMagnitude = 1024.0;

// Cells first to last of one axis; empty when first > last.
struct CellRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
};

constexpr CellRange kWholeAxis{0, kGridSize - 1};

CellRange Intersect(CellRange a, CellRange b) {
  return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The cells of one axis whose position lies within `reach` of `centre`, in grid units, and
// one more on each side. Both arguments are finite and within kPlainMagnitude.
CellRange CellsWithin(double centre, double reach) {
  const double low = std::floor((centre - reach) * kCellsPerUnit) - 1.0;
  const double high = std::ceil((centre + reach) * kCellsPerUnit) + 1.0;
  if (high < 0.0 || low > kLastCell) return {};
  return {static_cast<int>(std::max(low, 0.0)), static_cast<int>(std::min(high, kLastCell))};
}

// False for NaN and infinities too.
bool Plain(double value) {
  return std::fabs(value) <= kPlainMagnitude;
}

// The blob's fields as the arithmetic uses them, each widened from its float once.
struct Tint {
  explicit Tint(const mouse& blob)
      : x(blob.x),
        y(blob.y),
        radius(blob.radius),
        radiusSquared(radius * radius),
        str(blob.str),
        keep(1.0 - str),
        targ{blob.targ[0], blob.targ[1], blob.targ[2]} {}

  double x;
  double y;
  double radius;
  double radiusSquared;
  double str;
  double keep;  // 1 - str
  std::array<double, 3> targ;
};

// One component of one cell. The blend is computed for every cell of a span, touched or not,
// and kept only where touched, so the loop has no branch and vectorises; the values dropped
// (NaN and infinities included) have no effect.
inline float Blend(float colour, double f, double pull, double targ, const Tint& tint, bool touched) {
  const double c = colour;
  const auto tinted = static_cast<float>((c * f + targ * pull) * tint.str + c * tint.keep);
  return touched ? tinted : colour;
}

// Cells span.first to span.last of the column starting at `column` in each plane.
void TintSpan(ShadingPlanes& planes, int column, CellRange span, double acrossSquared, const double* downSquared,
              const Tint& tint) {
  float* __restrict hue = planes.component[0] + column;
  float* __restrict saturation = planes.component[1] + column;
  float* __restrict lightness = planes.component[2] + column;
  for (int y = span.first; y <= span.last; ++y) {
    const double squared = acrossSquared + downSquared[y];
    const bool touched = !(squared > tint.radiusSquared);
    const double f = std::sqrt(squared) / tint.radius;
    const double pull = 1.0 - f;
    hue[y] = Blend(hue[y], f, pull, tint.targ[0], tint, touched);
    saturation[y] = Blend(saturation[y], f, pull, tint.targ[1], tint, touched);
    lightness[y] = Blend(lightness[y], f, pull, tint.targ[2], tint, touched);
  }
}

}  // namespace

void ClampGrid(const Grid& grid, ShadingPlanes& planes) {
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    for (std::size_t k = 0; k < ShadingPlanes::kComponents; ++k) {
      // std::max(0, NaN) keeps its first argument, so a NaN component comes out as 0.
      planes.component[k][i] = std::min(1.0f, std::max(0.0f, grid.cells[i][k]));
    }
  }
}

void TintByBlob(ShadingPlanes& planes, const mouse& blob) {
  const Tint tint(blob);
  const double reach = std::fabs(tint.radius);  // a negative radius touches like its magnitude
  const bool plain = Plain(tint.x) && Plain(tint.y) && Plain(reach);
  const CellRange columns = plain ? CellsWithin(tint.x, reach) : kWholeAxis;
  const CellRange rows = plain ? CellsWithin(tint.y, reach) : kWholeAxis;
  if (columns.Empty() || rows.Empty()) return;

  // A cell's position is x / 128 (exact in double): the same across and down values, and so
  // the same squares, as the per-cell arithmetic gives.
  std::array<double, kGridSize> downSquared{};
  for (int y = rows.first; y <= rows.last; ++y) {
    const double down = y / kCellsPerUnit - tint.y;
    downSquared[static_cast<std::size_t>(y)] = down * down;
  }
  for (int x = columns.first; x <= columns.last; ++x) {
    const double across = x / kCellsPerUnit - tint.x;
    const double acrossSquared = across * across;
    CellRange span = rows;
    if (plain) {
      const double halfChord = std::sqrt(std::max(0.0, tint.radiusSquared - acrossSquared));
      span = Intersect(rows, CellsWithin(tint.y, halfChord));
    }
    if (!span.Empty()) TintSpan(planes, x * kGridSize, span, acrossSquared, downSquared.data(), tint);
  }
}

}  // namespace pigmora
