// Internal (never installed): the x86-64 instruction sets the vectorised kernels are built for,
// and whether this CPU runs each. Elsewhere only the baseline is built, which on aarch64 is NEON
// (Advanced SIMD is part of every aarch64 CPU), under the same name "baseline". Every family of kernels shares it: the
// colour conversions (colormodels/kernels/), the renderer's loops (grid/kernels/) and the corrector's row kernel
// (corrector/kernels/).
//
// Each kernel source is compiled once per instruction set (simd/PigmoraIsaVariants.cmake), with
// PIGMORA_ISA naming the set, and the family's dispatcher (simd/isa_variants.h) picks the widest
// set the CPU runs. Every copy does the same IEEE operations in the same order, so the choice
// changes only how many values one instruction handles.
//
// Namespaces:
//   pigmora::simd                  this machinery, shared by every family;
//   pigmora::simd::<isa>           its per-set parts (simd/lanes.h, simd/triples.h), each internal
//                                  to the kernel source that includes it;
//   pigmora::<folder>_kernels      a family's table of kernels and its two accessors, KernelsFor
//                                  and ActiveKernels, for the family in <folder>/kernels/
//                                  (colormodels_kernels, grid_kernels, corrector_kernels);
//   pigmora::<folder>_kernels::<isa>  that family's copy for one set.
#pragma once

#include <optional>
#include <string_view>

#if defined(__x86_64__)
#define PIGMORA_X86_KERNELS 1
#endif

namespace pigmora::simd {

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

// The widest set this CPU and this build run.
InstructionSet WidestSetTheCpuRuns();

// The name tests and benchmarks print for `set`, and the set of a name; nullopt for a name that
// is none of them.
const char* NameOf(InstructionSet set);
std::optional<InstructionSet> InstructionSetNamed(std::string_view name);

// The set the kernels run: `widest`, or the narrower set `limit` names. A limit that names no set
// (empty, or a typing error) limits nothing, so the kernels stay exact and only the speed can
// differ from what was asked; the benchmarks print the set that ran.
InstructionSet LimitInstructionSet(InstructionSet widest, std::string_view limit);

// The set every family's ActiveKernels uses: the widest this CPU and build run, limited by the
// environment variable PIGMORA_ISA ("baseline", "avx2" or "avx512") where it is set, so that the
// narrower kernels can be measured on a wider CPU. The one place that chooses, so the limit
// applies to every family alike.
InstructionSet ChosenInstructionSet();

}  // namespace pigmora::simd

// PIGMORA_FOR_EACH_ISA(X) expands X(isa) for every instruction set this build compiles.
#if defined(PIGMORA_X86_KERNELS)
#define PIGMORA_FOR_EACH_ISA(X) X(baseline) X(avx2) X(avx512)
#else
#define PIGMORA_FOR_EACH_ISA(X) X(baseline)
#endif
