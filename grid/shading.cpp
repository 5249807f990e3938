// Tinting: with d the distance from the blob's centre and f = d / radius (0 at the centre, 1
// at the rim), each component of a touched cell becomes
//   c = (c x f + targ x (1 - f)) x str + c x (1 - str),
// evaluated in double from the float fields and rounded to float as it is stored; f itself
// is shared by the three components unrounded. A cell is touched unless d^2 > radius^2, so
// one exactly on the rim is touched but, with f = 1, keeps its colour.
//
// Which cells a blob can touch: those within the radius of its centre on each axis, and in
// each column those within the circle's half-chord. Both reaches are widened by whole cells
// and the exact test still decides inside them: rounding in the reach (relative errors of
// order 1e-16, far below a cell for the magnitudes allowed) can never drop a cell the test
// would touch. A blob whose centre or radius is not finite or is beyond kPlainMagnitude gets the
// whole grid, where the exact test reproduces whatever its NaN or infinity does (a NaN
// radius, for one, touches every cell and turns it to NaN).
#include "grid/shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace pigmora {
namespace {

constexpr double kCellsPerUnit = kGridSize;  // grid units: 1 = the side of the grid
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

// The cells of one axis whose position lies within `reach` of `centre`, in grid units,
// widened to whole cells and then by two more on each side (one for rounding, one because
// conversion to int truncates toward zero rather than down). Both arguments are finite and
// within kPlainMagnitude, so both ends fit an int by far.
CellRange CellsWithin(double centre, double reach) {
  const int low = static_cast<int>((centre - reach) * kCellsPerUnit) - 2;
  const int high = static_cast<int>((centre + reach) * kCellsPerUnit) + 2;
  if (high < 0 || low > kGridSize - 1) return {};
  return {std::max(low, 0), std::min(high, kGridSize - 1)};
}

// False for NaN and infinities too.
bool Plain(double value) {
  return std::fabs(value) <= kPlainMagnitude;
}

}  // namespace

// A cell is three floats with nothing between them, so the grid can be read as one array of
// floats.
static_assert(sizeof(ColorTriple) == 3 * sizeof(float));

void ClampGrid(const Grid& grid, ShadingPlanes& planes) {
  ClampGrid(grid, planes, grid_kernels::ActiveKernels());
}

void ClampGrid(const Grid& grid, ShadingPlanes& planes, const grid_kernels::Kernels& kernels) {
  float* const planeStarts[] = {planes.component[0], planes.component[1], planes.component[2]};
  kernels.clamp(grid.cells.front().data(), planeStarts, kGridCells);
}

void JoinTriples(const ShadingPlanes& planes, std::span<ColorTriple, kGridCells> cells) {
  JoinTriples(planes, cells, grid_kernels::ActiveKernels());
}

void JoinTriples(const ShadingPlanes& planes, std::span<ColorTriple, kGridCells> cells,
                 const grid_kernels::Kernels& kernels) {
  const float* const planeStarts[] = {planes.component[0], planes.component[1], planes.component[2]};
  kernels.joinTriples(planeStarts, cells.front().data(), kGridCells);
}

void TintByBlob(ShadingPlanes& planes, const mouse& blob) {
  TintByBlob(planes, blob, grid_kernels::ActiveKernels());
}

void TintByBlob(ShadingPlanes& planes, const mouse& blob, const grid_kernels::Kernels& kernels) {
  // Each field widened from its float once; the arithmetic is all in double.
  const double x = blob.x;
  const double y = blob.y;
  const double radius = blob.radius;
  const double reach = std::fabs(radius);  // a negative radius touches like its magnitude
  const bool plain = Plain(x) && Plain(y) && Plain(reach);
  const CellRange columns = plain ? CellsWithin(x, reach) : kWholeAxis;
  const CellRange rows = plain ? CellsWithin(y, reach) : kWholeAxis;
  if (columns.Empty() || rows.Empty()) return;

  grid_kernels::TintJob job{{planes.component[0], planes.component[1], planes.component[2]},
                            columns.first,
                            columns.last,
                            nullptr,
                            nullptr,
                            nullptr,
                            nullptr,
                            radius,
                            radius * radius,
                            blob.str,
                            1.0 - static_cast<double>(blob.str),
                            {blob.targ[0], blob.targ[1], blob.targ[2]}};

  // A cell's position is x / 128 (exact in double): the same across and down values, and so
  // the same squares, as the per-cell arithmetic gives. Only the entries of the rows and
  // columns within reach are written, and only those are read.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-member-init)
  std::array<double, kGridSize> downSquared;
  for (int row = rows.first; row <= rows.last; ++row) {
    const double down = row / kCellsPerUnit - y;
    downSquared[static_cast<std::size_t>(row)] = down * down;
  }
  std::array<double, kGridSize> acrossSquared;
  std::array<int, kGridSize> spanFirst;
  std::array<int, kGridSize> spanLast;
  // NOLINTEND(cppcoreguidelines-pro-type-member-init)
  for (int column = columns.first; column <= columns.last; ++column) {
    const auto at = static_cast<std::size_t>(column);
    const double across = column / kCellsPerUnit - x;
    acrossSquared[at] = across * across;
    CellRange span = rows;
    if (plain) {
      const double halfChord = std::sqrt(std::max(0.0, job.radiusSquared - acrossSquared[at]));
      span = Intersect(rows, CellsWithin(y, halfChord));
    }
    spanFirst[at] = span.first;
    spanLast[at] = span.last;
  }
  job.spanFirst = spanFirst.data();
  job.spanLast = spanLast.data();
  job.acrossSquared = acrossSquared.data();
  job.downSquared = downSquared.data();
  kernels.tint(job);
}

}  // namespace pigmora
