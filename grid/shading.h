// The colour of every grid cell before it becomes a pixel, for the whole grid at once: a
// clamped copy of each stored HSL cell, then tinted blob by blob. Each blob visits only the
// cells near its circle, but every cell still meets the blobs that touch it in list order,
// with exactly the per-cell arithmetic of the step-by-step renderer (same double steps, same
// roundings), so the result is the same bit for bit.
#pragma once

#include <span>

#include "blobs/mouse.h"
#include "grid/grid.h"
#include "grid/kernels/tint_kernel.h"

namespace pigmora {

// One plane per HSL component, cell (x, y) at x * 128 + y like the grid: the tint loops then
// run down contiguous floats and vectorise.
struct ShadingPlanes {
  static constexpr int kComponents = 3;
  float component[kComponents][kGridCells];
};

// Each plane gets its component of every cell limited to 0..1 (NaN becomes 0).
void ClampGrid(const Grid& grid, ShadingPlanes& planes);
void ClampGrid(const Grid& grid, ShadingPlanes& planes, const grid_kernels::Kernels& kernels);

// Pulls every cell within the blob's radius toward its target: by the fraction str at the
// centre, falling linearly to nothing at the rim; a cell exactly on the rim is touched but
// keeps its colour. A cell's position is its top-left corner, (x / 128, y / 128).
void TintByBlob(ShadingPlanes& planes, const mouse& blob);

void TintByBlob(ShadingPlanes& planes, const mouse& blob, const grid_kernels::Kernels& kernels);

// The shaded cells as triples again, in grid order: cells[i] = (hue, saturation, lightness)[i].
void JoinTriples(const ShadingPlanes& planes, std::span<ColorTriple, kGridCells> cells);
void JoinTriples(const ShadingPlanes& planes, std::span<ColorTriple, kGridCells> cells,
                 const grid_kernels::Kernels& kernels);

// The overloads taking kernels run one instruction set's loops; all give the same result. The
// others run the widest the CPU has.

}  // namespace pigmora
