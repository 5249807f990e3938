// Two builds of the colour conversions timed side by side in one process. Each build is a shared
// module (build_probe.cpp, made by scripts/compare_builds.sh) loaded with its own symbols, and
// every round times each conversion under both builds, in an order that alternates from round to
// round, so that the changes of pace of a shared machine fall on both alike (two processes run one
// after the other can see rates a half apart with identical code).
//   compare_builds A.so B.so [ROUNDS [CONVERSION...]]   (default 21 rounds, every conversion)
// Prints per conversion the median rates of A and B, in million colours per second over the
// benchmarks' 1,000,000 colours (color_inputs.h), and B's speed relative to A's. PIGMORA_MAX_ISA
// limits both builds alike. Every build gives the bits of the single-colour functions, so the two
// must agree bit for bit: a conversion where they do not is reported, and the exit status is 1.
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/color_inputs.h"
#include "bench/timing.h"
#include "colormodels/conversion_list.h"

namespace {

using pigmora::ColorTriple;
using Convert = int (*)(const char* name, const void* in, void* out, std::size_t count);

// Every conversion with the benchmarks' inputs for its source model.
struct Conversion {
  const char* name;
  const std::vector<ColorTriple>& (*inputs)();
};
#define PIGMORA_COMPARED(name, from, to) {#name, pigmora::bench::ColorsOf##from},
constexpr Conversion kConversions[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_COMPARED)};
#undef PIGMORA_COMPARED

Convert LoadBuild(const char* path) {
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
  void* entry = module != nullptr ? dlsym(module, "pigmora_probe_convert") : nullptr;
  if (entry == nullptr) {
    std::fprintf(stderr, "compare_builds: cannot load %s: %s\n", path, dlerror());
    std::exit(2);
  }
  return reinterpret_cast<Convert>(entry);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: compare_builds A.so B.so [ROUNDS [CONVERSION...]]\n");
    return 2;
  }
  const std::array<Convert, 2> builds = {LoadBuild(argv[1]), LoadBuild(argv[2])};
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
  const std::vector<std::string_view> wanted(argv + std::min(argc, 4), argv + argc);

  std::vector<ColorTriple> outA(pigmora::bench::kColors);
  std::vector<ColorTriple> outB(pigmora::bench::kColors);
  bool differ = false;

  std::printf("%-10s %9s %9s %7s   (million colours per second, medians of %d rounds)\n", "conversion", "A", "B", "B/A",
              rounds);
  for (const Conversion& conversion : kConversions) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), conversion.name) == wanted.end()) continue;
    const std::vector<ColorTriple>& in = conversion.inputs();
    const auto timeWith = [&](Convert build, std::vector<ColorTriple>& out) {
      int missing = 0;
      const double rate = pigmora::bench::MillionsPerSecond(
          in.size(), [&] { missing = build(conversion.name, in.data(), out.data(), in.size()); });
      return missing != 0 ? -1.0 : rate;
    };
    if (timeWith(builds[0], outA) < 0 || timeWith(builds[1], outB) < 0) {  // also warms both up
      std::printf("%-10s not in both builds\n", conversion.name);
      continue;
    }
    if (std::memcmp(outA.data(), outB.data(), outA.size() * sizeof(ColorTriple)) != 0) {
      std::printf("%-10s DIFFERS: the builds' results are not the same bits\n", conversion.name);
      differ = true;
      continue;
    }
    std::array<std::vector<double>, 2> rates;
    for (int round = 0; round < rounds; ++round) {
      for (int turn = 0; turn < 2; ++turn) {
        const int build = (round + turn) % 2;
        rates[build].push_back(timeWith(builds[build], outA));
      }
    }
    const double a = pigmora::bench::Median(rates[0]);
    const double b = pigmora::bench::Median(rates[1]);
    std::printf("%-10s %9.1f %9.1f %7.3f\n", conversion.name, a, b, b / a);
  }
  return differ ? 1 : 0;
}
