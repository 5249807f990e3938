// The rate of every batch conversion, in million colours per second over the 1,000,000 colours
// of color_inputs.h, without Google Benchmark: it is what the WebAssembly build measures under
// Node.js, where that library is not built (scripts/bench.sh web). Every conversion is timed
// once per round, the rounds one after another, so that a change in the machine's load falls on
// all of them alike. Each timing is printed as a line "<conversion> <rate>"; the medians are the
// caller's (a comparison of two builds takes them over the runs of both, interleaved).
// The time is the processor time of the process, not the time on the clock, so that on a
// machine shared with other work the rates are those of the processor the conversion had; a
// conversion is repeated until it has taken at least kLeastSeconds of it.
//   conversion_rates [ROUNDS]   (default 7)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <vector>

#include "bench/color_inputs.h"
#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/toy/hsl_to_packed.h"
#include "simd/instruction_sets.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pigmora {
namespace {

using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);
using PackedBatch = void (*)(std::span<const ColorTriple>, std::span<std::uint32_t>);

struct Timed {
  const char* name;
  void (*run)();
};

constexpr double kLeastSeconds = 0.1;

// The processor time this process has used, in seconds. Under Node.js the C library's clock()
// counts the time on the clock, so the process's own count comes from Node.js.
double ProcessSeconds() {
#if defined(__EMSCRIPTEN__)
  return EM_ASM_DOUBLE({
    const used = process.cpuUsage();
    return (used.user + used.system) / 1e6;
  });
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// Million colours per second of `convert`, one call converting bench::kColors.
double RateOf(void (*convert)()) {
  const double start = ProcessSeconds();
  double seconds = 0.0;
  int calls = 0;
  do {
    convert();
    ++calls;
    seconds = ProcessSeconds() - start;
  } while (seconds < kLeastSeconds);
  return static_cast<double>(bench::kColors) * calls / seconds / 1e6;
}

// One timed batch call over `in`, into a buffer kept from call to call.
template <typename Out, auto kConvert>
void RunOver(const std::vector<ColorTriple>& in) {
  static std::vector<Out> out(in.size());
  kConvert(std::span<const ColorTriple>(in), std::span<Out>(out));
}

#define PIGMORA_TIMED_TRIPLE(name, from, to) \
  {#name, [] { RunOver<ColorTriple, static_cast<Batch>(name)>(bench::ColorsOf##from()); }},
constexpr Timed kConversions[] = {
    PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_TIMED_TRIPLE)  //
    {"RGBToPacked", [] { RunOver<std::uint32_t, static_cast<PackedBatch>(RGBToPacked)>(bench::UnitColors()); }},
    {"HSLToPacked", [] { RunOver<std::uint32_t, static_cast<PackedBatch>(HSLToPacked)>(bench::UnitColors()); }},
};
#undef PIGMORA_TIMED_TRIPLE

}  // namespace
}  // namespace pigmora

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::printf("pigmora_isa %s\n", pigmora::simd::NameOf(pigmora::simd::ChosenInstructionSet()));
  for (const pigmora::Timed& timed : pigmora::kConversions) timed.run();  // inputs drawn, buffers made
  for (int round = 0; round < rounds; ++round) {
    for (const pigmora::Timed& timed : pigmora::kConversions) {
      std::printf("%s %.1f\n", timed.name, pigmora::RateOf(timed.run));
    }
  }
  return 0;
}
