// Rendering: one canvas pixel per cell, pixel (x, y) showing cell (x, y). The grid is only
// read; clamping and tinting apply to a copy of it. The whole grid goes through each stage in
// turn: clamp, tint blob by blob, convert to packed pixels in one batch, write to the canvas.
#include "grid/render.h"

#include <cstdint>
#include <memory>

#include "colormodels/toy/hsl_to_packed.h"
#include "grid/canvas_writer.h"
#include "grid/shading.h"

namespace pigmora {
namespace {

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;

struct RenderScratch {
  ShadingPlanes planes;
  ColorTriple cells[kGridCells];  // the shaded cells joined into triples again, in grid order
  std::uint32_t pixels[kGridCells];
};

}  // namespace

void RenderGrid(const Grid& grid, const MiceList& mice, Pixmap& canvas) {
  const auto scratch = std::make_unique_for_overwrite<RenderScratch>();
  ClampGrid(grid, scratch->planes);
  // Each cell meets the blobs in list order, a later blob pulling what the earlier ones left.
  mice.ForEach([&](const mouse& blob) { TintByBlob(scratch->planes, blob); });
  JoinTriples(scratch->planes, scratch->cells);
  HSLToPacked(scratch->cells, scratch->pixels);
  for (std::uint32_t& pixel : scratch->pixels) pixel |= kOpaqueAlpha;
  WriteGridPixels(canvas, scratch->pixels);
}

}  // namespace pigmora
