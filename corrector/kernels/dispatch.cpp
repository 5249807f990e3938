// The corrector's row kernel of every instruction set, and the choice of the widest the CPU runs.
// All give identical bytes.
#include "corrector/kernels/correct_row.h"
#include "simd/isa_variants.h"

namespace pigmora::corrector_kernels {
namespace {

#define PIGMORA_ROW_KERNEL(isa) constexpr RowKernel k_##isa = &isa::CorrectRow;
PIGMORA_FOR_EACH_ISA(PIGMORA_ROW_KERNEL)
#undef PIGMORA_ROW_KERNEL

}  // namespace

PIGMORA_DEFINE_KERNEL_ACCESSORS(RowKernel, k_)

}  // namespace pigmora::corrector_kernels
