// The colour kernels of every instruction set, and the choice of the widest the CPU runs.
#include "colormodels/kernels/kernels.h"

namespace pigmora::kernels {
namespace {

#define PIGMORA_TABLE_ENTRY(name, ...) &isa::name,
#define PIGMORA_KERNEL_TABLE(isa_name)                                                                         \
  const KernelTable k_##isa_name = [] {                                                                        \
    namespace isa = isa_name;                                                                                  \
    return KernelTable{PIGMORA_TRIPLE_KERNELS(PIGMORA_TABLE_ENTRY) PIGMORA_PACKED_KERNELS(PIGMORA_TABLE_ENTRY) \
                           PIGMORA_CHANNEL_KERNELS(PIGMORA_TABLE_ENTRY)};                                      \
  }();
PIGMORA_FOR_EACH_ISA(PIGMORA_KERNEL_TABLE)
#undef PIGMORA_KERNEL_TABLE
#undef PIGMORA_TABLE_ENTRY

#if defined(PIGMORA_X86_KERNELS)
constexpr IsaVariants<KernelTable> kVariants{&k_baseline, &k_avx2, &k_avx512};
#else
constexpr IsaVariants<KernelTable> kVariants{&k_baseline, nullptr, nullptr};
#endif

}  // namespace

const KernelTable* KernelsFor(InstructionSet set) {
  return kVariants.For(set);
}

const KernelTable& ActiveKernels() {
  static const KernelTable& chosen = kVariants.Widest();
  return chosen;
}

}  // namespace pigmora::kernels
