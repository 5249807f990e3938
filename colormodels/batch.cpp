// Every batch (span) overload, generated from the conversion lists: each hands its spans to the
// kernel of the widest instruction set the CPU runs.
#include "colormodels/internal/batch.h"

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"

namespace pigmora {

#define PIGMORA_BATCH_FORM(name, ...)                                      \
  void name(std::span<const ColorTriple> in, std::span<ColorTriple> out) { \
    RunKernel<name>(colormodels_kernels::ActiveKernels().name, in, out);   \
  }
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_BATCH_FORM)
#undef PIGMORA_BATCH_FORM

void RGBToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out) {
  RunKernel(colormodels_kernels::ActiveKernels().RGBToPacked, in, out, nullptr);
}

}  // namespace pigmora
