// The main of every benchmark: Google Benchmark's own, with the instruction set the kernels ran
// in the context it prints first, so that figures measured with PIGMORA_MAX_ISA limiting the
// set say so beside them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "simd/instruction_sets.h"

int main(int argc, char** argv) {
  const char* limit = std::getenv(pigmora::simd::kMaxIsaVariable);
  benchmark::AddCustomContext("pigmora_isa", pigmora::simd::NameOf(pigmora::simd::ChosenInstructionSet()));
  benchmark::AddCustomContext(pigmora::simd::kMaxIsaVariable, limit != nullptr ? limit : "(not set)");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
