// Exhaustive check of the kernels' fast powers: every float from each transfer step's
// threshold up to 8 (past the fast power's domain, x < 4, into its std::pow fallback), through
// every instruction set this CPU runs, against std::pow bit for bit. Too slow for every test
// run; run it once after changing fast_pow.h:
//   <build>/tests/colormodels/pow_exhaustive_check
// Prints the count of values and mismatches per step and exits 1 on any mismatch.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/timing.h"
#include "colormodels/kernels/kernels.h"
#include "tests/colormodels/transfer_reference.h"
#include "tests/support/instruction_sets.h"

namespace {

using pigmora::colormodels_kernels::ChannelKernel;
using pigmora::colormodels_kernels::KernelTable;

struct Step {
  const char* name;
  float (*reference)(float);
  ChannelKernel KernelTable::*kernel;
  float threshold;
};

constexpr std::uint32_t kChunk = 1u << 20;

}  // namespace

int main() {
  const Step steps[] = {{"Linearise", pigmora::testing::ReferenceLinearise, &KernelTable::LineariseChannel, 0.04045f},
                        {"Encode", pigmora::testing::ReferenceEncode, &KernelTable::EncodeChannel, 0.0031308f},
                        {"LabF", pigmora::testing::ReferenceLabF, &KernelTable::LabFChannel, 0.008856f}};
  const std::vector<pigmora::testing::KernelsOfSet<KernelTable>> sets =
      pigmora::testing::EveryInstructionSet(pigmora::colormodels_kernels::KernelsFor);
  bool allMatch = true;
  std::vector<float> inputs(kChunk), expected(kChunk), out(kChunk);
  for (const Step& step : steps) {
    const pigmora::bench::Stopwatch stopwatch;
    const std::uint32_t first = std::bit_cast<std::uint32_t>(step.threshold);  // the threshold itself: toe branch
    const std::uint32_t last = std::bit_cast<std::uint32_t>(8.0f);
    std::uint64_t checked = 0;
    std::vector<std::uint64_t> mismatches(sets.size(), 0);
    for (std::uint32_t start = first; start <= last; start += kChunk) {
      const std::uint32_t count = last - start + 1 < kChunk ? last - start + 1 : kChunk;
      for (std::uint32_t i = 0; i < count; ++i) {
        inputs[i] = std::bit_cast<float>(start + i);
        expected[i] = step.reference(inputs[i]);
      }
      for (std::size_t s = 0; s < sets.size(); ++s) {
        (sets[s].kernels->*step.kernel)(inputs.data(), out.data(), count);
        for (std::uint32_t i = 0; i < count; ++i) {
          if (std::bit_cast<std::uint32_t>(out[i]) == std::bit_cast<std::uint32_t>(expected[i])) continue;
          if (++mismatches[s] <= 5) {
            std::printf("  %s %s(%a) = %a, std::pow gives %a\n", sets[s].name, step.name, double{inputs[i]},
                        double{out[i]}, double{expected[i]});
          }
        }
      }
      checked += count;
    }
    const double seconds = stopwatch.Seconds();
    for (std::size_t s = 0; s < sets.size(); ++s) {
      std::printf("%-9s %-8s %llu floats in [%a, 8], %llu mismatches (%.1f s for all sets)\n", step.name, sets[s].name,
                  static_cast<unsigned long long>(checked), double{step.threshold},
                  static_cast<unsigned long long>(mismatches[s]), seconds);
      allMatch = allMatch && mismatches[s] == 0;
    }
  }
  return allMatch ? 0 : 1;
}
