// Internal: the checks and the hand-off behind every batch (span) overload: each output element is
// exactly the single-colour result for the same input. The conversions run in the vectorised
// kernels of kernels/kernels.h, which read each block in full before writing it, so `in` and
// `out` may be the same memory; spans that overlap otherwise would see half-converted input, and
// are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>

#include "colormodels/kernels/kernels.h"
#include "colormodels/types.h"

namespace pigmora {

// The kernels see a span of triples as a run of floats, three per colour.
static_assert(sizeof(ColorTriple) == 3 * sizeof(float), "ColorTriple must be three packed floats");

// Whether the memory of `a` and `b` shares no byte.
template <typename A, typename B>
bool SpansApart(std::span<A> a, std::span<B> b) {
  const auto* aStart = reinterpret_cast<const unsigned char*>(a.data());
  const auto* bStart = reinterpret_cast<const unsigned char*>(b.data());
  // std::less orders any two pointers, also into different arrays.
  const std::less<const unsigned char*> before;
  return !before(aStart, bStart + b.size_bytes()) || !before(bStart, aStart + a.size_bytes());
}

// Throws std::invalid_argument, before anything is written, unless `in` and `out` have the same
// length and are either the same memory (they start at the same address) or apart. An output
// whose elements are larger than the input's reaches past colours not yet read, so it counts as
// the same memory only when empty.
template <typename In, typename Out>
void RequireBatchSpans(std::span<In> in, std::span<Out> out) {
  if (in.size() != out.size()) throw std::invalid_argument("batch conversion: input and output sizes differ");
  if (static_cast<const void*>(in.data()) == static_cast<const void*>(out.data()) && sizeof(Out) <= sizeof(In)) return;
  if (!SpansApart(in, out)) {
    throw std::invalid_argument("batch conversion: input and output overlap without being the same memory");
  }
}

// The single-colour function in the kernels' raw form, for the colours they hand back. It is
// called through a volatile pointer so that it runs as its own compiled body: inlined here, the
// compiler could order the operands of a commutative step differently and so give a NaN of the
// other sign than the function itself returns.
template <ColorTriple (*Convert)(const ColorTriple&)>
void ConvertOneColor(const float* in, float* out) {
  ColorTriple (*volatile const convert)(const ColorTriple&) = Convert;
  const ColorTriple result = convert(ColorTriple{in[0], in[1], in[2]});
  out[0] = result[0];
  out[1] = result[1];
  out[2] = result[2];
}

// out[i] = Convert(in[i]) through `kernel`; throws std::invalid_argument, writing nothing, when the
// spans are refused (see RequireBatchSpans):
// RunKernel<HSLToRGB>(colormodels_kernels::ActiveKernels().HSLToRGB, in, out).
template <ColorTriple (*Convert)(const ColorTriple&)>
void RunKernel(colormodels_kernels::TripleKernel kernel, std::span<const ColorTriple> in, std::span<ColorTriple> out) {
  RequireBatchSpans(in, out);
  if (in.empty()) return;
  kernel(in.front().data(), out.front().data(), in.size(), ConvertOneColor<Convert>);
}

// out[i] = convert(in[i]) colour by colour, for the conversions without a kernel; throws
// std::invalid_argument, writing nothing, when the spans are refused (see RequireBatchSpans).
// Each colour is read in full before its result is stored, so an output starting at the input
// (of elements no larger) only overwrites colours already read. The single-colour functions are
// compiled in sources of their own, so each element gets exactly their bits.
template <typename In, typename Out, typename Convert>
void ConvertEachColor(std::span<const In> in, std::span<Out> out, Convert convert) {
  RequireBatchSpans(in, out);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Out result = convert(in[i]);
    out[i] = result;
  }
}

// The same for a packed kernel, whose `reference` is the conversion before the packing, if any
// (see kernels.h).
inline void RunKernel(colormodels_kernels::PackedKernel kernel, std::span<const ColorTriple> in,
                      std::span<std::uint32_t> out, colormodels_kernels::SingleColor reference) {
  RequireBatchSpans(in, out);
  if (in.empty()) return;
  kernel(in.front().data(), out.data(), in.size(), reference);
}

}  // namespace pigmora
