// The colour corrector over a 1024 x 1024 buffer of varied pixels, with every curve bent away
// from the identity, so that no channel takes a shortcut. Reported as pixels/s.
//
// BM_CorrectPixmap and BM_GetCorrectedPixmap run on RGBA32 buffers; …/<format> the same in each
// of the other formats; …_dispatch the plain loops through CorrectPixel that a derived corrector
// gets, the version the fast path replaces; …_parallel the forms split over every core, timed by
// the wall clock.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "corrector/colorcorrector.h"
#include "parallel/corrector.h"
#include "platform/pixmap.h"
#include "tests/support/corrector_fixtures.h"

namespace pigmora {
namespace {

constexpr int kSide = 1024;

// A buffer whose pixels cover every byte value in each channel and every alpha, in an order
// that is not a simple ramp (a 32-bit linear congruential sequence).
Pixmap VariedPixels(int format = RGBA32) {
  Pixmap pixels(kSide, kSide, format, 4);
  std::uint32_t state = 12345u;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      state = state * 1664525u + 1013904223u;
      pixels.WritePixel(x, y, state);
    }
  }
  return pixels;
}

using testing::BentCorrector;
using testing::PlainLoopsCorrector;

void SetPixelRate(benchmark::State& state) {
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide, benchmark::Counter::kIsRate);
}

// In place: each pass corrects a fresh copy of the same pixels; making the copy is not timed.
template <class Corrector, class Correct>
void RunInPlace(benchmark::State& state, int format, Correct correct) {
  const Pixmap source = VariedPixels(format);
  Corrector corrector = BentCorrector<Corrector>();
  for (auto _ : state) {
    state.PauseTiming();
    Pixmap pixels = source;
    state.ResumeTiming();
    correct(corrector, pixels);
    benchmark::DoNotOptimize(pixels.Data());
  }
  SetPixelRate(state);
}

template <class Corrector, class Correct>
void RunIntoNewBuffer(benchmark::State& state, int format, Correct correct) {
  const Pixmap source = VariedPixels(format);
  Corrector corrector = BentCorrector<Corrector>();
  for (auto _ : state) {
    Pixmap corrected = correct(corrector, source);
    benchmark::DoNotOptimize(corrected.Data());
  }
  SetPixelRate(state);
}

const auto kInPlace = [](colorcorrector& corrector, Pixmap& pixels) { corrector.CorrectPixmap(pixels); };
const auto kIntoNewBuffer = [](colorcorrector& corrector, const Pixmap& source) {
  return corrector.GetCorrectedPixmap(source);
};
const auto kInPlaceParallel = [](colorcorrector& corrector, Pixmap& pixels) {
  CorrectPixmap(parallel, corrector, pixels);
};
const auto kIntoNewBufferParallel = [](colorcorrector& corrector, const Pixmap& source) {
  return GetCorrectedPixmap(parallel, corrector, source);
};

void BM_CorrectPixmap(benchmark::State& state) {
  RunInPlace<colorcorrector>(state, RGBA32, kInPlace);
}
void BM_GetCorrectedPixmap(benchmark::State& state) {
  RunIntoNewBuffer<colorcorrector>(state, RGBA32, kIntoNewBuffer);
}
void BM_CorrectPixmap_dispatch(benchmark::State& state) {
  RunInPlace<PlainLoopsCorrector>(state, RGBA32, kInPlace);
}
void BM_GetCorrectedPixmap_dispatch(benchmark::State& state) {
  RunIntoNewBuffer<PlainLoopsCorrector>(state, RGBA32, kIntoNewBuffer);
}
void BM_CorrectPixmap_parallel(benchmark::State& state) {
  RunInPlace<colorcorrector>(state, RGBA32, kInPlaceParallel);
}
void BM_GetCorrectedPixmap_parallel(benchmark::State& state) {
  RunIntoNewBuffer<colorcorrector>(state, RGBA32, kIntoNewBufferParallel);
}

BENCHMARK(BM_CorrectPixmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCorrectedPixmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrectPixmap_dispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCorrectedPixmap_dispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrectPixmap_parallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetCorrectedPixmap_parallel)->Unit(benchmark::kMillisecond)->UseRealTime();

// BM_CorrectPixmap/<format> and BM_GetCorrectedPixmap/<format> for the other five formats.
bool RegisterOtherFormats() {
  const std::pair<const char*, int> formats[] = {
      {"Grey8", Grey8}, {"Alpha8", Alpha8}, {"BGR24", BGR24}, {"RGB24", RGB24}, {"BGRA32", BGRA32}};
  for (const auto& [name, format] : formats) {
    benchmark::RegisterBenchmark((std::string("BM_CorrectPixmap/") + name).c_str(), [format = format](
                                                                                        benchmark::State& state) {
      RunInPlace<colorcorrector>(state, format, kInPlace);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_GetCorrectedPixmap/") + name).c_str(), [format = format](
                                                                                             benchmark::State& state) {
      RunIntoNewBuffer<colorcorrector>(state, format, kIntoNewBuffer);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool kOtherFormatsRegistered = RegisterOtherFormats();

}  // namespace
}  // namespace pigmora
