// Internal: the machinery every family of vectorised kernels shares (the colour conversions
// here, the renderer's loops in grid/kernels/). Each kernel source is compiled once per x86-64
// instruction set into its own namespace, pigmora::<family>::<isa>, with PIGMORA_ISA naming the
// set (cmake/PigmoraKernels.cmake); a family's dispatcher lists the variants in an IsaVariants
// and picks the widest the CPU runs. Every variant does the same IEEE operations in the same
// order, so the choice changes only how many values one instruction handles.
#pragma once

#if defined(__x86_64__)
#define PIGMORA_X86_KERNELS 1
#endif

namespace pigmora::kernels {

enum class InstructionSet { kBaseline, kAvx2, kAvx512 };

// Every set, narrowest first, with the name tests and benchmarks print.
struct NamedInstructionSet {
  const char* name;
  InstructionSet set;
};
inline constexpr NamedInstructionSet kInstructionSets[] = {
    {"baseline", InstructionSet::kBaseline}, {"avx2", InstructionSet::kAvx2}, {"avx512", InstructionSet::kAvx512}};

// True when this CPU, and this build, can run kernels built for `set`. The AVX-512 variants are
// built for the x86-64-v4 subset: F, VL, BW and DQ.
bool CpuRuns(InstructionSet set);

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

  // The variant of the widest instruction set the CPU runs.
  const Variant& Widest() const {
    if (const Variant* widest = For(InstructionSet::kAvx512)) return *widest;
    if (const Variant* wide = For(InstructionSet::kAvx2)) return *wide;
    return *baseline;
  }
};

}  // namespace pigmora::kernels

// PIGMORA_FOR_EACH_ISA(X) expands X(isa) for every instruction set this build compiles.
#if defined(PIGMORA_X86_KERNELS)
#define PIGMORA_FOR_EACH_ISA(X) X(baseline) X(avx2) X(avx512)
#else
#define PIGMORA_FOR_EACH_ISA(X) X(baseline)
#endif
