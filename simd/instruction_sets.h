// Internal (never installed): the x86-64 instruction sets the vectorised kernels are built for, and
// whether this CPU runs each. Elsewhere only the baseline is built, which on aarch64 is NEON
// (Advanced SIMD is part of every aarch64 CPU), under the same name "baseline". Every family of
// kernels shares it: the colour conversions (colormodels/kernels/), the renderer's loops
// (grid/kernels/) and the corrector's row kernel (corrector/kernels/).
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
// A kernel's namespace pulls in the per-set parts with one directive at its top,
//   using namespace ::pigmora::simd::PIGMORA_ISA;
// and names them unqualified. Code that differs by instruction set lives here in simd/ only
// (scripts/lint.sh isa): a kernel asks for a lane helper or a constant (kLanes, kFusesMultiplyAdd),
// never for a compiler's instruction-set macro.
#pragma once

#include <optional>
#include <string>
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

// The environment variable that limits the sets the kernels run, so that the narrower kernels
// can be measured on a wider CPU: "baseline", "avx2" or "avx512" runs that set or a narrower
// one, never a wider one. (PIGMORA_ISA, the compile-time macro, names a kernel copy instead.)
inline constexpr const char* kMaxIsaVariable = "PIGMORA_MAX_ISA";

// The set the kernels run under a limit, and what to tell the user about it.
struct LimitedInstructionSet {
  InstructionSet set;
  std::string warning;  // empty unless the limit names no set
};

// `widest`, or the narrower set `limit` names; an unset (nullptr) or empty limit limits nothing.
// A limit that names no set (a typing error, "AVX2") limits nothing either, and comes with a
// warning that names the value and the accepted ones, so that a measurement never silently runs
// another set than the one asked for.
LimitedInstructionSet LimitInstructionSet(InstructionSet widest, const char* limit);

// The set every family's ActiveKernels uses: the widest this CPU and build run, limited by
// PIGMORA_MAX_ISA where it is set. Chosen once per process, the one place that chooses, so the
// limit applies to every family alike; a limit that names no set is reported once, on standard
// error.
InstructionSet ChosenInstructionSet();

}  // namespace pigmora::simd

// PIGMORA_FOR_EACH_ISA(X) expands X(isa) for every instruction set this build compiles.
#if defined(PIGMORA_X86_KERNELS)
#define PIGMORA_FOR_EACH_ISA(X) X(baseline) X(avx2) X(avx512)
#else
#define PIGMORA_FOR_EACH_ISA(X) X(baseline)
#endif
