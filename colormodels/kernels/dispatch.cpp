// Picks the kernels of the widest instruction set the CPU runs. All sets give identical
// results; the choice only changes how many colours one instruction handles.
#include "colormodels/kernels/kernels.h"

namespace pigmora::kernels {

namespace {

#define PIGMORA_TABLE_ENTRY(name) &isa::name,
#define PIGMORA_KERNEL_TABLE(isa_name)                                                                         \
  [] {                                                                                                         \
    namespace isa = isa_name;                                                                                  \
    return KernelTable{PIGMORA_TRIPLE_KERNELS(PIGMORA_TABLE_ENTRY) PIGMORA_PACKED_KERNELS(PIGMORA_TABLE_ENTRY) \
                           PIGMORA_CHANNEL_KERNELS(PIGMORA_TABLE_ENTRY)};                                      \
  }()

const KernelTable kBaselineKernels = PIGMORA_KERNEL_TABLE(baseline);
#if defined(PIGMORA_X86_KERNELS)
const KernelTable kAvx2Kernels = PIGMORA_KERNEL_TABLE(avx2);
const KernelTable kAvx512Kernels = PIGMORA_KERNEL_TABLE(avx512);
#endif

#undef PIGMORA_KERNEL_TABLE
#undef PIGMORA_TABLE_ENTRY

#if defined(PIGMORA_X86_KERNELS)
bool CpuRunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

// The AVX-512 kernels are built for the x86-64-v4 subset: F, VL, BW and DQ.
bool CpuRunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
}
#endif

const KernelTable& ChooseKernels() {
  if (const KernelTable* widest = KernelsFor(InstructionSet::kAvx512)) return *widest;
  if (const KernelTable* wide = KernelsFor(InstructionSet::kAvx2)) return *wide;
  return kBaselineKernels;
}

}  // namespace

const KernelTable* KernelsFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::kBaseline: return &kBaselineKernels;
#if defined(PIGMORA_X86_KERNELS)
    case InstructionSet::kAvx2: return CpuRunsAvx2() ? &kAvx2Kernels : nullptr;
    case InstructionSet::kAvx512: return CpuRunsAvx512() ? &kAvx512Kernels : nullptr;
#else
    case InstructionSet::kAvx2:
    case InstructionSet::kAvx512: return nullptr;
#endif
  }
  return nullptr;
}

const KernelTable& ActiveKernels() {
  static const KernelTable& chosen = ChooseKernels();
  return chosen;
}

}  // namespace pigmora::kernels
