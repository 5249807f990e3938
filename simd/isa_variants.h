// Internal (never installed), included only by the dispatchers of the kernel families: how a
// family's per-set copies are wired to its two accessors. See simd/instruction_sets.h for the
// namespaces. A family's header declares, in pigmora::<folder>_kernels,
//
//   const Family* KernelsFor(simd::InstructionSet set);  // nullptr where the CPU or build lacks it
//   const Family& ActiveKernels();                        // ChosenInstructionSet's, chosen once
//
// and its dispatcher defines one object of type Family per set, named prefix##<isa>, and then
// writes PIGMORA_DEFINE_KERNEL_ACCESSORS(Family, prefix) in the same namespace.
#pragma once

#include "simd/instruction_sets.h"

namespace pigmora::simd {

// One family's variants, one per instruction set; nullptr where this build has none.
template <class Variant>
struct IsaVariants {
  const Variant* baseline;
  const Variant* avx2;
  const Variant* avx512;

  // The variant for `set`, or nullptr when this CPU (or this build) lacks it.
  const Variant* For(InstructionSet set) const {
    const Variant* built = set == InstructionSet::kAvx512 ? avx512 : set == InstructionSet::kAvx2 ? avx2 : baseline;
    return built != nullptr && CpuRuns(set) ? built : nullptr;
  }

  // The variant of the set ChosenInstructionSet names: the widest the CPU runs, or the one
  // PIGMORA_MAX_ISA limits it to.
  const Variant& Chosen() const {
    const Variant* chosen = For(ChosenInstructionSet());
    return chosen != nullptr ? *chosen : *baseline;
  }
};

}  // namespace pigmora::simd

// The IsaVariants<Family> of the objects prefix##baseline, prefix##avx2 and prefix##avx512, of
// those this build compiles.
#if defined(PIGMORA_X86_KERNELS)
#define PIGMORA_ISA_VARIANTS(Family, prefix)          \
  ::pigmora::simd::IsaVariants<Family> {              \
    &prefix##baseline, &prefix##avx2, &prefix##avx512 \
  }
#else
#define PIGMORA_ISA_VARIANTS(Family, prefix) \
  ::pigmora::simd::IsaVariants<Family> {     \
    &prefix##baseline, nullptr, nullptr      \
  }
#endif

// The family's KernelsFor and ActiveKernels over the objects prefix##<isa>.
#define PIGMORA_DEFINE_KERNEL_ACCESSORS(Family, prefix)                                                     \
  const Family* KernelsFor(::pigmora::simd::InstructionSet set) {                                           \
    static constexpr ::pigmora::simd::IsaVariants<Family> kVariants = PIGMORA_ISA_VARIANTS(Family, prefix); \
    return kVariants.For(set);                                                                              \
  }                                                                                                         \
  const Family& ActiveKernels() {                                                                           \
    static const Family& chosen = PIGMORA_ISA_VARIANTS(Family, prefix).Chosen();                            \
    return chosen;                                                                                          \
  }
