// The corrector's row kernel of every instruction set, and the choice of the widest the CPU runs.
// All give identical bytes.
#include "corrector/kernels/correct_row.h"

namespace pigmora::corrector_kernels {
namespace {

#define PIGMORA_ROW_KERNEL(isa) constexpr RowKernel k_##isa = &isa::CorrectRow;
PIGMORA_FOR_EACH_ISA(PIGMORA_ROW_KERNEL)
#undef PIGMORA_ROW_KERNEL

#if defined(PIGMORA_X86_KERNELS)
constexpr kernels::IsaVariants<RowKernel> kVariants{&k_baseline, &k_avx2, &k_avx512};
#else
constexpr kernels::IsaVariants<RowKernel> kVariants{&k_baseline, nullptr, nullptr};
#endif

}  // namespace

const RowKernel* RowKernelFor(kernels::InstructionSet set) {
  return kVariants.For(set);
}

RowKernel ActiveRowKernel() {
  static const RowKernel chosen = kVariants.Widest();
  return chosen;
}

}  // namespace pigmora::corrector_kernels
