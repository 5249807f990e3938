// The loop behind every batch (span) overload: each output element is exactly the
// single-colour result for the same input. Reading in[i] completes before out[i] is written,
// so `in` and `out` may be the same memory.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>

#include "colormodels/types.h"

namespace pigmora {

// Naming the single-colour function through a function-pointer parameter of this exact type
// picks it out of its overload set: ConvertEach<ColorTriple, HSLToRGB>(in, out).
template <typename Out, Out (*Convert)(const ColorTriple&)>
void ConvertEach(std::span<const ColorTriple> in, std::span<Out> out) {
  if (in.size() != out.size()) throw std::invalid_argument("batch conversion: input and output sizes differ");
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = Convert(in[i]);
}

}  // namespace pigmora
