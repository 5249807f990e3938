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

const KernelTable& ChooseKernels() {
  return WidestVariant<KernelTable>(KernelsFor);
}

}  // namespace

const KernelTable* KernelsFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::kBaseline: return &kBaselineKernels;
#if defined(PIGMORA_X86_KERNELS)
    case InstructionSet::kAvx2: return IfCpuRuns(set, kAvx2Kernels);
    case InstructionSet::kAvx512: return IfCpuRuns(set, kAvx512Kernels);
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
