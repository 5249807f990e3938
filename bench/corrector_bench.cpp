// The colour corrector over a 1024 x 1024 RGBA32 buffer of varied pixels, with every curve
// bent away from the identity, so that no channel takes a shortcut. Reported as pixels/s.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "corrector/colorcorrector.h"
#include "platform/pixmap.h"

namespace pigmora {
namespace {

constexpr int kSide = 1024;

// A buffer whose pixels cover every byte value in each channel and every alpha, in an order
// that is not a simple ramp (a 32-bit linear congruential sequence).
Pixmap VariedPixels() {
  Pixmap pixels(kSide, kSide, RGBA32, 4);
  std::uint32_t state = 12345u;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      state = state * 1664525u + 1013904223u;
      pixels.WritePixel(x, y, state);
    }
  }
  return pixels;
}

// Lifted blacks, a gamma-like middle and lowered whites per channel; a luminance curve that
// bends the other way.
colorcorrector BentCorrector() {
  colorcorrector corrector;
  corrector.minr = 0.05f, corrector.midr = 0.6f, corrector.maxr = 0.95f;
  corrector.ming = 0.1f, corrector.midg = 0.45f, corrector.maxg = 1.0f;
  corrector.minb = 0.0f, corrector.midb = 0.55f, corrector.maxb = 0.9f;
  corrector.minl = 0.02f, corrector.midl = 0.4f, corrector.maxl = 0.98f;
  return corrector;
}

void SetPixelRate(benchmark::State& state) {
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide, benchmark::Counter::kIsRate);
}

// In place: each pass corrects a fresh copy of the same pixels; making the copy is not timed.
void BM_CorrectPixmap(benchmark::State& state) {
  const Pixmap source = VariedPixels();
  colorcorrector corrector = BentCorrector();
  for (auto _ : state) {
    state.PauseTiming();
    Pixmap pixels = source;
    state.ResumeTiming();
    corrector.CorrectPixmap(pixels);
    benchmark::DoNotOptimize(pixels.Data());
  }
  SetPixelRate(state);
}

void BM_GetCorrectedPixmap(benchmark::State& state) {
  const Pixmap source = VariedPixels();
  colorcorrector corrector = BentCorrector();
  for (auto _ : state) {
    Pixmap corrected = corrector.GetCorrectedPixmap(source);
    benchmark::DoNotOptimize(corrected.Data());
  }
  SetPixelRate(state);
}

BENCHMARK(BM_CorrectPixmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCorrectedPixmap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pigmora
