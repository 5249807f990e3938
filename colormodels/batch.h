// The checks and the hand-off behind every batch (span) overload: each output element is
// exactly the single-colour result for the same input. The conversions run in the vectorised
// kernels of kernels/kernels.h, which read each block in full before writing it, so `in` and
// `out` may be the same memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "colormodels/kernels/kernels.h"
#include "colormodels/types.h"

namespace pigmora {

// The kernels see a span of triples as a run of floats, three per colour.
static_assert(sizeof(ColorTriple) == 3 * sizeof(float), "ColorTriple must be three packed floats");

inline void RequireSameSize(std::size_t inSize, std::size_t outSize) {
  if (inSize != outSize) throw std::invalid_argument("batch conversion: input and output sizes differ");
}

// The single-colour function in the kernels' raw form, for the colours they hand back. It is
// called through a volatile pointer so that it runs as its own compiled body: inlined here, the
// compiler could order the operands of a commutative step differently and so give a NaN of the
// other sign than the function itself returns.
template <ColorTriple (*Convert)(const ColorTriple&)>
void ConvertOneColour(const float* in, float* out) {
  ColorTriple (*volatile const convert)(const ColorTriple&) = Convert;
  const ColorTriple result = convert(ColorTriple{in[0], in[1], in[2]});
  out[0] = result[0];
  out[1] = result[1];
  out[2] = result[2];
}

// out[i] = Convert(in[i]) through `kernel`; throws std::invalid_argument, writing nothing, when
// the sizes differ: RunKernel<HSLToRGB>(kernels::ActiveKernels().HSLToRGB, in, out).
template <ColorTriple (*Convert)(const ColorTriple&)>
void RunKernel(kernels::TripleKernel kernel, std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RequireSameSize(in.size(), out.size());
  if (in.empty()) return;
  kernel(in.front().data(), out.front().data(), in.size(), ConvertOneColour<Convert>);
}

inline void RunKernel(kernels::PackedKernel kernel, std::span<const ColorTriple> in, std::span<std::uint32_t> out) {
  RequireSameSize(in.size(), out.size());
  if (in.empty()) return;
  kernel(in.front().data(), out.data(), in.size());
}

// The plain loop: out[i] = Convert(in[i]). Naming the single-colour function through a
// function-pointer parameter of this exact type picks it out of its overload set:
// ConvertEach<ColorTriple, HSLToRGB>(in, out).
template <typename Out, Out (*Convert)(const ColorTriple&)>
void ConvertEach(std::span<const ColorTriple> in, std::span<Out> out) {
  RequireSameSize(in.size(), out.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = Convert(in[i]);
}

}  // namespace pigmora
