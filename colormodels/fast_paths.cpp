/*
 * Packs a span of HSL colours into 32-bit words through the active kernel.
 */
#include "colormodels/fast_paths.h"

#include "colormodels/batch.h"

namespace pigmora {

void HSLToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out) {
  RunKernel(kernels::ActiveKernels().HSLToPacked, in, out);
}

}  // namespace pigmora
