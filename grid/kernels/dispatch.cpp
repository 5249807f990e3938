// The render kernels of every instruction set, and the choice of the widest the CPU runs.
#include "grid/kernels/tint_kernel.h"
#include "simd/isa_variants.h"

namespace pigmora::grid_kernels {
namespace {

#define PIGMORA_RENDER_KERNELS(isa) constexpr Kernels k_##isa{&isa::Clamp, &isa::Tint, &isa::JoinTriples};
PIGMORA_FOR_EACH_ISA(PIGMORA_RENDER_KERNELS)
#undef PIGMORA_RENDER_KERNELS

}  // namespace

PIGMORA_DEFINE_KERNEL_ACCESSORS(Kernels, k_)

}  // namespace pigmora::grid_kernels
