// Internal: the checks behind the span forms of the colour differences (colormodels/difference.h),
// shared by the one-thread and the parallel forms, which check the whole spans before any run
// writes.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

#include "colormodels/internal/batch.h"
#include "colormodels/types.h"

namespace pigmora {

// Refuses `out` unless it has `count` elements and shares no memory with `input`.
template <typename Out>
void RequireDifferenceOutput(std::span<const ColorTriple> input, std::span<Out> out, std::size_t count) {
  if (out.size() != count) throw std::invalid_argument("colour difference: output size differs from the input's");
  if (!SpansApart(input, out)) throw std::invalid_argument("colour difference: output overlaps an input");
}

// The checks of X(first, second, out).
inline void RequireDifferenceSpans(std::span<const ColorTriple> first, std::span<const ColorTriple> second,
                                   std::span<float> out) {
  if (first.size() != second.size()) throw std::invalid_argument("colour difference: input sizes differ");
  RequireDifferenceOutput(first, out, first.size());
  RequireDifferenceOutput(second, out, second.size());
}

// The checks of X(color, second, out): `color` is a single value, copied before anything is
// written, so it may lie anywhere.
inline void RequireDifferenceSpans(std::span<const ColorTriple> second, std::span<float> out) {
  RequireDifferenceOutput(second, out, second.size());
}

// The checks of NearestX(colors, palette, out).
inline void RequireNearestSpans(std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,
                                std::span<std::uint32_t> out) {
  RequireDifferenceOutput(colors, out, colors.size());
  RequireDifferenceOutput(palette, out, out.size());
  if (!colors.empty() && palette.empty()) throw std::invalid_argument("nearest colour: the palette is empty");
  if (palette.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("nearest colour: the palette has more colours than a 32-bit index counts");
  }
}

}  // namespace pigmora
