// The one list of instruction sets for the tests that run a family of kernels on each: every
// set this CPU and build run, narrowest first, with its name and the family's kernels for it.
// Each entry has a `name`, so tests/support/named_case.h prints it and names a parameterised
// test after it; a loop over the sets puts the name in a SCOPED_TRACE. Free of the test
// framework, so that the tools beside the tests use it too.
#pragma once

#include <vector>

#include "simd/instruction_sets.h"

namespace pigmora::testing {

// One family's kernels for one instruction set.
template <class Family>
struct KernelsOfSet {
  const char* name;
  const Family* kernels;
};

// Every instruction set this CPU and build run, with the family's kernels; `kernelsFor` is the
// family's KernelsFor. The baseline always comes first.
template <class Family>
std::vector<KernelsOfSet<Family>> EveryInstructionSet(const Family* (*kernelsFor)(simd::InstructionSet)) {
  std::vector<KernelsOfSet<Family>> sets;
  for (const simd::NamedInstructionSet& named : simd::kInstructionSets) {
    if (const Family* kernels = kernelsFor(named.set)) sets.push_back({named.name, kernels});
  }
  return sets;
}

}  // namespace pigmora::testing
