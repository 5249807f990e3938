// The toy's own hot path, kept out of the installed library: nothing but the grid renderer needs
// HSL straight to packed pixels.
#pragma once

#include <cstdint>
#include <span>

#include "colormodels/types.h"

namespace pigmora {

// out[i] = RGBToPacked(HSLToRGB(in[i])), bit for bit, without the RGB triples in between (the
// grid renderer's per-frame conversion). Alpha is left 0. Throws std::invalid_argument, writing
// nothing, when the sizes differ.
void HSLToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out);

}  // namespace pigmora
