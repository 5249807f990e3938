#include "colormodels/toy/hsl_to_packed.h"

#include "colormodels/hsl.h"
#include "colormodels/internal/batch.h"

namespace pigmora {

void HSLToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out) {
  RunKernel(colormodels_kernels::ActiveKernels().HSLToPacked, in, out, ConvertOneColor<HSLToRGB>);
}

}  // namespace pigmora
