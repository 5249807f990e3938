// Picks the row kernel of the widest instruction set the CPU runs. All give identical bytes.
#include "corrector/kernels/correct_row.h"

namespace pigmora::corrector_kernels {

namespace {

constexpr RowKernel kBaselineKernel = &baseline::CorrectRow;
#if defined(PIGMORA_X86_KERNELS)
constexpr RowKernel kAvx2Kernel = &avx2::CorrectRow;
constexpr RowKernel kAvx512Kernel = &avx512::CorrectRow;
#endif

}  // namespace

const RowKernel* RowKernelFor(kernels::InstructionSet set) {
  switch (set) {
    case kernels::InstructionSet::kBaseline: return &kBaselineKernel;
#if defined(PIGMORA_X86_KERNELS)
    case kernels::InstructionSet::kAvx2: return kernels::IfCpuRuns(set, kAvx2Kernel);
    case kernels::InstructionSet::kAvx512: return kernels::IfCpuRuns(set, kAvx512Kernel);
#else
    case kernels::InstructionSet::kAvx2:
    case kernels::InstructionSet::kAvx512: return nullptr;
#endif
  }
  return nullptr;
}

RowKernel ActiveRowKernel() {
  static const RowKernel chosen = kernels::WidestVariant<RowKernel>(RowKernelFor);
  return chosen;
}

}  // namespace pigmora::corrector_kernels
