// Throughput of the colour differences, in pairs per second (items_per_second), over the
// 1,000,000 L*a*b* colours of the conversion benchmarks against the same colours in reverse
// order (DeltaEOK takes them too: the formula does not care which model the numbers are in).
//
// Each difference is measured side by side:
//   <name>_plain           the loop out[i] = <name>(first[i], second[i]) that the span form
//                          replaces;
//   <name>_batch           the span form;
//   Nearest<name>_plain/N  for 20,000 colours, the plain search of a palette of N colours;
//   Nearest<name>_batch/N  the nearest-colour span form.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/color_inputs.h"
#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"

namespace pigmora {
namespace {

using Difference = float (*)(const ColorTriple&, const ColorTriple&);
using Pairs = void (*)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<float>);
using Nearest = void (*)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<std::uint32_t>);

// The nearest-colour runs take this many colours from the front of the Lab inputs. The work of one
// iteration grows with the palette: 20,000 colours against 256 entries are 5,120,000 differences
// in the plain search.
constexpr std::size_t kNearestColors = 20000;

// Built on the first call and kept until the program ends, so the reference stays valid. The
// runners call it before their timed loops, which keeps the copy out of the measurement. Element i
// is the input at size - 1 - i.
const std::vector<ColorTriple>& Reversed() {
  static const std::vector<ColorTriple> reversed(bench::ColorsOfLab().rbegin(), bench::ColorsOfLab().rend());
  return reversed;
}

void RunPlain(benchmark::State& state, Difference difference) {
  const std::vector<ColorTriple>& first = bench::ColorsOfLab();
  const std::vector<ColorTriple>& second = Reversed();
  std::vector<float> out(first.size());
  for (auto _ : state) {
    // The output is allocated before the timed loop, so an iteration covers only the difference
    // calls and the stores.
    for (std::size_t i = 0; i < first.size(); ++i) out[i] = difference(first[i], second[i]);
    // Exposing the buffer and then clobbering memory makes the compiler treat the results as read;
    // without the two calls it could drop the stores and the work behind them.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * first.size()));
}

void RunBatch(benchmark::State& state, Pairs pairs) {
  const std::vector<ColorTriple>& first = bench::ColorsOfLab();
  const std::vector<ColorTriple>& second = Reversed();
  std::vector<float> out(first.size());
  for (auto _ : state) {
    pairs(first, second, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * first.size()));
}

// The palette: state.range(0) colours spread over the inputs.
std::vector<ColorTriple> Palette(const benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::vector<ColorTriple> palette(size);
  // The stride sets the largest usable palette, since the index is unchecked: 256 entries reach
  // 255 * 3571 = 910,605, inside the 1,000,000 colours, while a 282nd entry would need index
  // 1,003,451.
  for (std::size_t j = 0; j < size; ++j) palette[j] = Reversed()[j * 3571];
  return palette;
}

void RunNearestPlain(benchmark::State& state, Difference difference) {
  // A view of the shared inputs, not a copy; the vector must hold at least kNearestColors
  // elements.
  const std::span<const ColorTriple> colors(bench::ColorsOfLab().data(), kNearestColors);
  const std::vector<ColorTriple> palette = Palette(state);
  std::vector<std::uint32_t> out(colors.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < colors.size(); ++i) {
      // Entry 0 seeds the search and the scan starts at 1, so the palette must have at least one
      // colour.
      float least = difference(colors[i], palette[0]);
      std::uint32_t nearest = 0;
      for (std::size_t j = 1; j < palette.size(); ++j) {
        const float candidate = difference(colors[i], palette[j]);
        // The strict comparison keeps the lowest index on a tie: distances 4, 2, 2 give index 1.
        if (candidate < least) {
          least = candidate;
          nearest = static_cast<std::uint32_t>(j);
        }
      }
      out[i] = nearest;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // An item here is one colour searched, not one pair, so the rate falls as the palette grows.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * colors.size()));
}

void RunNearestBatch(benchmark::State& state, Nearest nearest) {
  const std::span<const ColorTriple> colors(bench::ColorsOfLab().data(), kNearestColors);
  const std::vector<ColorTriple> palette = Palette(state);
  std::vector<std::uint32_t> out(colors.size());
  for (auto _ : state) {
    nearest(colors, palette, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * colors.size()));
}

// The casts select the single-pair or the span overload of the same name; arguments after the name
// are ignored.
#define PIGMORA_DIFFERENCE_BENCH(name, ...)                    \
  void name##_plain(benchmark::State& state) {                 \
    RunPlain(state, static_cast<Difference>(name));            \
  }                                                            \
  void name##_batch(benchmark::State& state) {                 \
    RunBatch(state, static_cast<Pairs>(name));                 \
  }                                                            \
  void Nearest##name##_plain(benchmark::State& state) {        \
    RunNearestPlain(state, static_cast<Difference>(name));     \
  }                                                            \
  void Nearest##name##_batch(benchmark::State& state) {        \
    RunNearestBatch(state, Nearest##name);                     \
  }                                                            \
  BENCHMARK(name##_plain);                                     \
  BENCHMARK(name##_batch);                                     \
  BENCHMARK(Nearest##name##_plain)->Arg(2)->Arg(16)->Arg(256); \
  BENCHMARK(Nearest##name##_batch)->Arg(2)->Arg(16)->Arg(256);
// Each name the list passes needs both overloads and a Nearest function, and registers eight runs:
// two over pairs and two searches at three palette sizes.
PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_BENCH)
#undef PIGMORA_DIFFERENCE_BENCH

}  // namespace
}  // namespace pigmora
