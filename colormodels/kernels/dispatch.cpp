// The colour kernels of every instruction set, and the choice of the widest the CPU runs.
#include "colormodels/kernels/kernels.h"
#include "simd/isa_variants.h"

namespace pigmora::colormodels_kernels {
namespace {

#define PIGMORA_TABLE_ENTRY(name, ...) &isa::name,
#define PIGMORA_DIFFERENCE_ENTRIES(name, ...) &isa::name, &isa::Nearest##name,
// The lambda gives each expansion a scope for its own alias isa, so the same entry macros serve
// every set. KernelTable is filled by position, so the lists must follow the order of its fields:
// two swapped kernels of one type would still compile.
#define PIGMORA_KERNEL_TABLE(isa_name)                                                                         \
  const KernelTable k_##isa_name = [] {                                                                        \
    namespace isa = isa_name;                                                                                  \
    return KernelTable{PIGMORA_TRIPLE_KERNELS(PIGMORA_TABLE_ENTRY) PIGMORA_PACKED_KERNELS(PIGMORA_TABLE_ENTRY) \
                           PIGMORA_CHANNEL_KERNELS(PIGMORA_TABLE_ENTRY)                                        \
                               PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_ENTRIES)};                         \
  }();
// On x86-64 this defines k_baseline, k_avx2 and k_avx512, elsewhere k_baseline alone.
PIGMORA_FOR_EACH_ISA(PIGMORA_KERNEL_TABLE)
#undef PIGMORA_KERNEL_TABLE
#undef PIGMORA_DIFFERENCE_ENTRIES
#undef PIGMORA_TABLE_ENTRY

}  // namespace

// Outside the unnamed namespace, because kernels.h declares the accessors for other sources to
// call.
PIGMORA_DEFINE_KERNEL_ACCESSORS(KernelTable, k_)

}  // namespace pigmora::colormodels_kernels
