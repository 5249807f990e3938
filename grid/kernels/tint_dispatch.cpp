// Picks the tint kernel of the widest instruction set the CPU runs. All give identical
// results; the choice only changes how many cells one instruction handles.
#include "grid/kernels/tint_kernel.h"

namespace pigmora::tint {
namespace {

#if defined(PIGMORA_X86_TINT_KERNELS)
bool CpuRunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

// The AVX-512 variant is built for the x86-64-v4 subset: F, VL, BW and DQ.
bool CpuRunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
}
#endif

Kernel ChooseKernel() {
  if (const Kernel widest = KernelFor(InstructionSet::kAvx512)) return widest;
  if (const Kernel wide = KernelFor(InstructionSet::kAvx2)) return wide;
  return &baseline::Tint;
}

}  // namespace

Kernel KernelFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::kBaseline: return &baseline::Tint;
#if defined(PIGMORA_X86_TINT_KERNELS)
    case InstructionSet::kAvx2: return CpuRunsAvx2() ? &avx2::Tint : nullptr;
    case InstructionSet::kAvx512: return CpuRunsAvx512() ? &avx512::Tint : nullptr;
#else
    case InstructionSet::kAvx2:
    case InstructionSet::kAvx512: return nullptr;
#endif
  }
  return nullptr;
}

Kernel ActiveKernel() {
  static const Kernel chosen = ChooseKernel();
  return chosen;
}

}  // namespace pigmora::tint
