// Internal: the x86-64 instruction sets that vectorised kernels are built for, which of them this
// CPU runs, and the choice of the widest. Every kernel variant does the same IEEE operations in
// the same order, so the choice changes only how many values one instruction handles.
#pragma once

#if defined(__x86_64__)
#define PIGMORA_X86_KERNELS 1
#endif

namespace pigmora::kernels {

enum class InstructionSet { kBaseline, kAvx2, kAvx512 };

// True when this CPU, and this build, can run kernels built for `set`. The AVX-512 variants are
// built for the x86-64-v4 subset: F, VL, BW and DQ.
bool CpuRuns(InstructionSet set);

// `variant` when the CPU runs `set`, else nullptr.
template <class Variant>
const Variant* IfCpuRuns(InstructionSet set, const Variant& variant) {
  return CpuRuns(set) ? &variant : nullptr;
}

// The variant of the widest instruction set the CPU runs.
template <class Variant, class KernelsFor>
const Variant& WidestVariant(KernelsFor kernelsFor) {
  if (const Variant* widest = kernelsFor(InstructionSet::kAvx512)) return *widest;
  if (const Variant* wide = kernelsFor(InstructionSet::kAvx2)) return *wide;
  return *kernelsFor(InstructionSet::kBaseline);
}

}  // namespace pigmora::kernels
