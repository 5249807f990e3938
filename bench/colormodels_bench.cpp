// Throughput of every colour-model conversion, in colours per second (items_per_second), over
// 1,000,000 random colours drawn with a fixed seed from each input model's own domain.
//
// Each conversion that has a batch form is measured twice, side by side:
//   <name>_plain  the per-colour loop out[i] = <name>(in[i]) that the batch form replaces;
//   <name>_batch  the batch (span) overload.
// Conversions without a batch form (quads, bytes, integers) have only the plain loop.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/color_inputs.h"
#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/toy/hsl_to_packed.h"

namespace pigmora {
namespace {

using bench::kColors;
using bench::Single;
using bench::UnitColors;
#define PIGMORA_USE_COLORS_OF(model, ...) using bench::ColorsOf##model;
PIGMORA_MODELS(PIGMORA_USE_COLORS_OF)
#undef PIGMORA_USE_COLORS_OF

constexpr std::size_t kGridCells = std::size_t{128} * 128;  // what the renderer converts per frame

using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);

template <typename Out, typename Convert>
void RunPlain(benchmark::State& state, const std::vector<ColorTriple>& in, Convert convert) {
  std::vector<Out> out(in.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = convert(in[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

template <typename Out, typename Convert>
void RunBatch(benchmark::State& state, const std::vector<ColorTriple>& in, Convert convert) {
  std::vector<Out> out(in.size());
  for (auto _ : state) {
    convert(std::span<const ColorTriple>(in), std::span<Out>(out));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

// <name>_plain and <name>_batch for a triple-to-triple conversion, over inputs of its source
// model. The plain loops call through Single pointers the compiler sees as constants, so each
// call is as direct as a hand-written loop.
#define PIGMORA_TRIPLE_BENCH(name, from, to)                                   \
  void name##_plain(benchmark::State& state) {                                 \
    RunPlain<ColorTriple>(state, ColorsOf##from(), static_cast<Single>(name)); \
  }                                                                            \
  void name##_batch(benchmark::State& state) {                                 \
    RunBatch<ColorTriple>(state, ColorsOf##from(), static_cast<Batch>(name));  \
  }                                                                            \
  BENCHMARK(name##_plain);                                                     \
  BENCHMARK(name##_batch);
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_TRIPLE_BENCH)
#undef PIGMORA_TRIPLE_BENCH

void RGBToPacked_plain(benchmark::State& state) {
  RunPlain<std::uint32_t>(state, UnitColors(), [](const ColorTriple& c) { return RGBToPacked(c); });
}
void RGBToPacked_batch(benchmark::State& state) {
  RunBatch<std::uint32_t>(state, UnitColors(),
                          [](std::span<const ColorTriple> in, std::span<std::uint32_t> out) { RGBToPacked(in, out); });
}
BENCHMARK(RGBToPacked_plain);
BENCHMARK(RGBToPacked_batch);

// The renderer's conversion, HSL straight to packed pixels: the plain per-cell loop, the two
// batch calls through an RGB scratch buffer, and the fused internal kernel; over the million
// colours and over one frame's 16,384 cells.
void HSLToPackedOver(benchmark::State& state, std::size_t count, int variant) {
  const std::vector<ColorTriple> in(UnitColors().begin(), UnitColors().begin() + static_cast<std::ptrdiff_t>(count));
  std::vector<ColorTriple> rgb(count);
  const auto convert = [&rgb, variant](std::span<const ColorTriple> hsl, std::span<std::uint32_t> packed) {
    if (variant == 0) {
      for (std::size_t i = 0; i < hsl.size(); ++i) packed[i] = RGBToPacked(HSLToRGB(hsl[i]));
    } else if (variant == 1) {
      HSLToRGB(hsl, rgb);
      RGBToPacked(rgb, packed);
    } else {
      HSLToPacked(hsl, packed);
    }
  };
  RunBatch<std::uint32_t>(state, in, convert);
}
void HSLToPacked_plain(benchmark::State& state) {
  HSLToPackedOver(state, kColors, 0);
}
void HSLToPacked_twobatches(benchmark::State& state) {
  HSLToPackedOver(state, kColors, 1);
}
void HSLToPacked_fused(benchmark::State& state) {
  HSLToPackedOver(state, kColors, 2);
}
void HSLToPacked_frame_plain(benchmark::State& state) {
  HSLToPackedOver(state, kGridCells, 0);
}
void HSLToPacked_frame_fused(benchmark::State& state) {
  HSLToPackedOver(state, kGridCells, 2);
}
BENCHMARK(HSLToPacked_plain);
BENCHMARK(HSLToPacked_twobatches);
BENCHMARK(HSLToPacked_fused);
BENCHMARK(HSLToPacked_frame_plain);
BENCHMARK(HSLToPacked_frame_fused);

// Conversions with a single-colour form only.
void CMYToCMYK_plain(benchmark::State& state) {
  RunPlain<ColorQuad>(state, UnitColors(), [](const ColorTriple& c) { return CMYToCMYK(c); });
}
void RGBToCMYK_plain(benchmark::State& state) {
  RunPlain<ColorQuad>(state, UnitColors(), [](const ColorTriple& c) { return RGBToCMYK(c); });
}
void CMYKToCMY_plain(benchmark::State& state) {
  RunPlain<ColorTriple>(state, UnitColors(), [](const ColorTriple& c) { return CMYKToCMY({c[0], c[1], c[2], c[0]}); });
}
void CMYKToRGB_plain(benchmark::State& state) {
  RunPlain<ColorTriple>(state, UnitColors(), [](const ColorTriple& c) { return CMYKToRGB({c[0], c[1], c[2], c[0]}); });
}
void RGBToBytes_plain(benchmark::State& state) {
  RunPlain<ByteTriple>(state, UnitColors(), [](const ColorTriple& c) { return RGBToBytes(c); });
}
void RGBToInts_plain(benchmark::State& state) {
  RunPlain<IntTriple>(state, UnitColors(), [](const ColorTriple& c) { return RGBToInts(c); });
}
void RedToInt_plain(benchmark::State& state) {
  RunPlain<std::int32_t>(state, UnitColors(), [](const ColorTriple& c) { return RedToInt(c); });
}
void IntsToRGB_plain(benchmark::State& state) {
  RunPlain<ColorTriple>(state, UnitColors(), [](const ColorTriple& c) {
    return IntsToRGB(static_cast<std::int32_t>(c[0] * 255.0f), static_cast<std::int32_t>(c[1] * 255.0f),
                     static_cast<std::int32_t>(c[2] * 255.0f));
  });
}
void PackedToRGB_plain(benchmark::State& state) {
  RunPlain<ColorTriple>(state, UnitColors(), [](const ColorTriple& c) {
    return PackedToRGB(static_cast<std::uint32_t>(c[0] * 16777215.0f));
  });
}
void HueToChannel_plain(benchmark::State& state) {
  RunPlain<float>(state, UnitColors(), [](const ColorTriple& c) { return HueToChannel(c[0], c[1], c[2]); });
}
BENCHMARK(CMYToCMYK_plain);
BENCHMARK(RGBToCMYK_plain);
BENCHMARK(CMYKToCMY_plain);
BENCHMARK(CMYKToRGB_plain);
BENCHMARK(RGBToBytes_plain);
BENCHMARK(RGBToInts_plain);
BENCHMARK(RedToInt_plain);
BENCHMARK(IntsToRGB_plain);
BENCHMARK(PackedToRGB_plain);
BENCHMARK(HueToChannel_plain);

}  // namespace
}  // namespace pigmora
