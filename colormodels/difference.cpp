// The colour differences, one pair at a time and over spans. The steps live once in
// internal/difference_steps.h; the span forms hand their buffers to the vectorised kernels of the
// widest instruction set the CPU runs, which take the same steps lane by lane.
#include "colormodels/difference.h"

#include "colormodels/internal/difference_batch.h"
#include "colormodels/internal/difference_steps.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora {

namespace {

using Difference = float (*)(const ColorTriple&, const ColorTriple&);

// The single function in the kernels' raw form, for the results they hand back. It is called
// through a volatile pointer so that it runs as its own compiled body (see ConvertOneColor).
template <Difference Single>
float DifferenceOfRawColors(const float* first, const float* second) {
  Difference volatile const single = Single;
  return single(ColorTriple{first[0], first[1], first[2]}, ColorTriple{second[0], second[1], second[2]});
}

template <Difference Single>
void DifferencesOfPairs(colormodels_kernels::DifferenceKernel kernel, std::span<const ColorTriple> first,
                        std::span<const ColorTriple> second, std::span<float> out) {
  RequireDifferenceSpans(first, second, out);
  if (first.empty()) return;
  kernel(first.front().data(), 1, second.front().data(), out.data(), out.size(), DifferenceOfRawColors<Single>);
}

template <Difference Single>
void DifferencesFromOne(colormodels_kernels::DifferenceKernel kernel, const ColorTriple& color,
                        std::span<const ColorTriple> second, std::span<float> out) {
  RequireDifferenceSpans(second, out);
  if (second.empty()) return;
  const ColorTriple one = color;
  kernel(one.data(), 0, second.front().data(), out.data(), out.size(), DifferenceOfRawColors<Single>);
}

void NearestColors(colormodels_kernels::NearestKernel kernel, std::span<const ColorTriple> colors,
                   std::span<const ColorTriple> palette, std::span<std::uint32_t> out) {
  RequireNearestSpans(colors, palette, out);
  if (colors.empty()) return;
  kernel(colors.front().data(), colors.size(), palette.front().data(), palette.size(), out.data());
}

}  // namespace

#define PIGMORA_DIFFERENCE_FORMS(name, ...)                                                                  \
  float name(const ColorTriple& first, const ColorTriple& second) {                                          \
    return difference_steps::name(first[0], first[1], first[2], second[0], second[1], second[2]);            \
  }                                                                                                          \
  void name(std::span<const ColorTriple> first, std::span<const ColorTriple> second, std::span<float> out) { \
    DifferencesOfPairs<name>(colormodels_kernels::ActiveKernels().name, first, second, out);                 \
  }                                                                                                          \
  void name(const ColorTriple& color, std::span<const ColorTriple> second, std::span<float> out) {           \
    DifferencesFromOne<name>(colormodels_kernels::ActiveKernels().name, color, second, out);                 \
  }                                                                                                          \
  void Nearest##name(std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,              \
                     std::span<std::uint32_t> out) {                                                         \
    NearestColors(colormodels_kernels::ActiveKernels().Nearest##name, colors, palette, out);                 \
  }
PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_FORMS)
#undef PIGMORA_DIFFERENCE_FORMS

}  // namespace pigmora
