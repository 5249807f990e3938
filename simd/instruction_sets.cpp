#include "simd/instruction_sets.h"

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

}  // namespace pigmora::simd
