#include "simd/instruction_sets.h"

#include <cstdio>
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

LimitedInstructionSet LimitInstructionSet(InstructionSet widest, const char* limit) {
  if (limit == nullptr || *limit == '\0') return {widest, {}};
  const std::optional<InstructionSet> named = InstructionSetNamed(limit);
  if (!named.has_value()) {
    std::string accepted;
    for (const NamedInstructionSet& set : kInstructionSets) {
      accepted += accepted.empty() ? "" : ", ";
      accepted += set.name;
    }
    return {widest, std::string("pigmora: ") + kMaxIsaVariable + "=" + limit + " names no instruction set (accepted: " +
                        accepted + "); running " + NameOf(widest) + ", the widest this CPU runs"};
  }
  // The sets are listed narrowest first, and a CPU that runs one runs every narrower one.
  return {*named < widest ? *named : widest, {}};
}

InstructionSet ChosenInstructionSet() {
#if defined(__wasm__)
  // WebAssembly has the one set chosen when the module is built, nothing to limit; and the
  // JavaScript package's standalone module has no environment or standard error to read or warn
  // on (the C library's would be imports the package does not provide).
  return InstructionSet::kBaseline;
#else
  static const InstructionSet chosen = [] {
    const LimitedInstructionSet limited = LimitInstructionSet(WidestSetTheCpuRuns(), std::getenv(kMaxIsaVariable));
    if (!limited.warning.empty()) std::fprintf(stderr, "%s\n", limited.warning.c_str());
    return limited.set;
  }();
  return chosen;
#endif
}

}  // namespace pigmora::simd
