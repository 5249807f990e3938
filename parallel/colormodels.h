// The batch conversions split over every core. Each overload takes the tag `parallel` first and
// otherwise behaves as the one-thread span form of the same name: every output element is bit
// for bit what the single-colour function returns, `out` may be `in` itself, and sizes that
// differ, or an output that partly overlaps the input, throw std::invalid_argument before
// anything is written.
//
//   pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);  // as HSLToRGB(hsl, rgb), on all cores
//
// A batch is cut into runs of some ten thousand colours that oneTBB hands to its worker threads;
// a smaller batch runs on the calling thread alone. There is one form for every conversion of
// colormodels/conversion_list.h, and one for RGBToPacked, which cannot write over its input.
#pragma once

#include <cstdint>
#include <span>

#include "../colormodels/conversion_list.h"
#include "../colormodels/types.h"
#include "tag.h"

namespace pigmora {

#define PIGMORA_DECLARE_PARALLEL_FORM(name, ...) \
  void name(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_DECLARE_PARALLEL_FORM)
#undef PIGMORA_DECLARE_PARALLEL_FORM

void RGBToPacked(Parallel, std::span<const ColorTriple> in, std::span<std::uint32_t> out);

}  // namespace pigmora
