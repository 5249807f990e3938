// Picks the render kernels of the widest instruction set the CPU runs. All give identical
// results; the choice only changes how many cells one instruction handles.
#include "grid/kernels/tint_kernel.h"

namespace pigmora::tint {
namespace {

constexpr Kernels kBaseline{&baseline::Clamp, &baseline::Tint, &baseline::Interleave};
#if defined(PIGMORA_X86_TINT_KERNELS)
constexpr Kernels kAvx2{&avx2::Clamp, &avx2::Tint, &avx2::Interleave};
constexpr Kernels kAvx512{&avx512::Clamp, &avx512::Tint, &avx512::Interleave};
#endif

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

const Kernels& ChooseKernels() {
  if (const Kernels* widest = KernelsFor(InstructionSet::kAvx512)) return *widest;
  if (const Kernels* wide = KernelsFor(InstructionSet::kAvx2)) return *wide;
  return kBaseline;
}

}  // namespace

const Kernels* KernelsFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::kBaseline: return &kBaseline;
#if defined(PIGMORA_X86_TINT_KERNELS)
    case InstructionSet::kAvx2: return CpuRunsAvx2() ? &kAvx2 : nullptr;
    case InstructionSet::kAvx512: return CpuRunsAvx512() ? &kAvx512 : nullptr;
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
