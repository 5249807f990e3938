// The batch conversions split over the cores. Each overload takes a `Parallel` first (see
// parallel/tag.h: `parallel` for every core, `parallel.AtMost(n)` for at most n threads) and
// otherwise behaves as the one-thread span form of the same name: every output element is bit
// for bit what the single-colour function returns, sizes that differ, or an output that partly
// overlaps the input, throw std::invalid_argument before anything is written, and `out` may be
// `in` itself where the elements on both sides are the same size. An output of smaller elements
// (RGBToPacked, RGBToBytes, CMYKToRGB, ...) must lie apart from its input here: one run could
// otherwise overwrite colours that another has yet to read.
//
//   pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);  // as HSLToRGB(hsl, rgb), on all cores
//
// A batch is cut into runs of some ten thousand colours that oneTBB hands to its worker threads;
// a smaller batch runs on the calling thread alone. There is one form for every conversion of
// colormodels/conversion_list.h. The colour differences follow the same pattern (below).
#pragma once

#include <cstdint>
#include <span>

#include "../colormodels/conversion_list.h"
#include "../colormodels/types.h"
#include "tag.h"

namespace pigmora {

#define PIGMORA_DECLARE_PARALLEL_FORM(name, from, to) \
  void name(Parallel how, std::span<const colors::from> in, std::span<colors::to> out);
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_DECLARE_PARALLEL_FORM)
PIGMORA_QUAD_CONVERSIONS(PIGMORA_DECLARE_PARALLEL_FORM)
PIGMORA_PACKING_CONVERSIONS(PIGMORA_DECLARE_PARALLEL_FORM)
#undef PIGMORA_DECLARE_PARALLEL_FORM

// The colour differences and nearest-colour searches of colormodels/difference.h, one form of
// each for every difference of PIGMORA_COLOR_DIFFERENCES, with the same checks and bits as the
// one-thread forms.
#define PIGMORA_DECLARE_PARALLEL_DIFFERENCES(name, ...)                                                               \
  void name(Parallel, std::span<const ColorTriple> first, std::span<const ColorTriple> second, std::span<float> out); \
  void name(Parallel, const ColorTriple& color, std::span<const ColorTriple> second, std::span<float> out);           \
  void Nearest##name(Parallel, std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,             \
                     std::span<std::uint32_t> out);
PIGMORA_COLOR_DIFFERENCES(PIGMORA_DECLARE_PARALLEL_DIFFERENCES)
#undef PIGMORA_DECLARE_PARALLEL_DIFFERENCES

}  // namespace pigmora
