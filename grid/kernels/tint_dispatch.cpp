// Picks the render kernels of the widest instruction set the CPU runs. All give identical
// results; the choice only changes how many cells one instruction handles.
#include "grid/kernels/tint_kernel.h"

namespace pigmora::tint {
namespace {

constexpr Kernels kBaseline{&baseline::Clamp, &baseline::Tint, &baseline::Interleave};
#if defined(PIGMORA_X86_KERNELS)
constexpr Kernels kAvx2{&avx2::Clamp, &avx2::Tint, &avx2::Interleave};
constexpr Kernels kAvx512{&avx512::Clamp, &avx512::Tint, &avx512::Interleave};
#endif

const Kernels& ChooseKernels() {
  return kernels::WidestVariant<Kernels>(KernelsFor);
}

}  // namespace

const Kernels* KernelsFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::kBaseline: return &kBaseline;
#if defined(PIGMORA_X86_KERNELS)
    case InstructionSet::kAvx2: return kernels::IfCpuRuns(set, kAvx2);
    case InstructionSet::kAvx512: return kernels::IfCpuRuns(set, kAvx512);
#else
    case InstructionSet::kAvx2:
    case InstructionSet::kAvx512: return nullptr;
#endif
  }
  return nullptr;
}

const Kernels& ActiveKernels() {
  static const Kernels& chosen = ChooseKernels();
  return chosen;
}

}  // namespace pigmora::tint
