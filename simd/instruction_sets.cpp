#include "simd/instruction_sets.h"

#include <cstdlib>

namespace pigmora::simd {

bool CpuRuns(InstructionSet set) {
#if defined(PIGMORA_X86_KERNELS)
  __builtin_cpu_init();
  switch (set) {
    case InstructionSet::kBaseline: return true;
    case InstructionSet::kAvx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case InstructionSet::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("fma");
  }
  return false;
#else
  return set == InstructionSet::kBaseline;
#endif
}

InstructionSet WidestSetTheCpuRuns() {
  InstructionSet widest = InstructionSet::kBaseline;
  for (const NamedInstructionSet& named : kInstructionSets) {
    if (CpuRuns(named.set)) widest = named.set;
  }
  return widest;
}

const char* NameOf(InstructionSet set) {
  for (const NamedInstructionSet& named : kInstructionSets) {
    if (named.set == set) return named.name;
  }
  return "unknown";
}

std::optional<InstructionSet> InstructionSetNamed(std::string_view name) {
  for (const NamedInstructionSet& named : kInstructionSets) {
    if (name == named.name) return named.set;
  }
  return std::nullopt;
}

InstructionSet LimitInstructionSet(InstructionSet widest, std::string_view limit) {
  const std::optional<InstructionSet> named = InstructionSetNamed(limit);
  // The sets are listed narrowest first, and a CPU that runs one runs every narrower one.
  return named.has_value() && *named < widest ? *named : widest;
}

InstructionSet ChosenInstructionSet() {
  const char* limit = std::getenv("PIGMORA_ISA");
  return LimitInstructionSet(WidestSetTheCpuRuns(), limit != nullptr ? limit : "");
}

}  // namespace pigmora::simd
