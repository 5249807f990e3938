// The render kernels of every instruction set, and the choice of the widest the CPU runs.
#include "grid/kernels/tint_kernel.h"

namespace pigmora::tint {
namespace {

#define PIGMORA_RENDER_KERNELS(isa) constexpr Kernels k_##isa{&isa::Clamp, &isa::Tint, &isa::Interleave};
PIGMORA_FOR_EACH_ISA(PIGMORA_RENDER_KERNELS)
#undef PIGMORA_RENDER_KERNELS

#if defined(PIGMORA_X86_KERNELS)
constexpr kernels::IsaVariants<Kernels> kVariants{&k_baseline, &k_avx2, &k_avx512};
#else
constexpr kernels::IsaVariants<Kernels> kVariants{&k_baseline, nullptr, nullptr};
#endif

}  // namespace

const Kernels* KernelsFor(InstructionSet set) {
  return kVariants.For(set);
}

const Kernels& ActiveKernels() {
  static const Kernels& chosen = kVariants.Widest();
  return chosen;
}

}  // namespace pigmora::tint
