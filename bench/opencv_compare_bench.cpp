// Speed of OpenCV's float cvtColor (CV_32FC3) beside the library's batch conversions, over the
// same 1,000,000 random colours as colormodels_bench (same seed and draws). OpenCV's hue runs
// over 0..360 and its HLS keeps lightness before saturation, so its inputs are rescaled and
// reordered copies of the same colours; only the speed is compared, never the values.
//
// Built only with -DPIGMORA_BENCH_OPENCV=ON (scripts/bench.sh with PIGMORA_BENCH_OPENCV=1).
// cvtColor splits its work over threads; the library converts on the calling thread, so the
// main comparison pins OpenCV to one thread (…_opencv) and a second run lets it use them all
// (…_opencv_threads). …_parallel is the library's own split over every core (pigmora::parallel),
// timed by the wall clock.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <span>
#include <vector>

#include "bench/color_inputs.h"
#include "colormodels/colormodels.h"
#include "parallel/colormodels.h"

namespace pigmora {
namespace {

// The colours of colormodels_bench, so that both programs measure the same work.
using bench::ColorsOfLab;
using bench::UnitColors;

// The colours as an OpenCV image, one row; `order` picks and scales the channels.
cv::Mat AsImage(const std::vector<ColorTriple>& colors, int first, int second, int third, float hueScale) {
  cv::Mat image(1, static_cast<int>(colors.size()), CV_32FC3);
  auto* pixels = image.ptr<cv::Vec3f>(0);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    pixels[i] = {colors[i][static_cast<std::size_t>(first)] * (first == 0 ? hueScale : 1.0f),
                 colors[i][static_cast<std::size_t>(second)], colors[i][static_cast<std::size_t>(third)]};
  }
  return image;
}

void RunOpenCV(benchmark::State& state, const cv::Mat& source, int code, int threads) {
  const int previous = cv::getNumThreads();
  cv::setNumThreads(threads);
  cv::Mat result(source.size(), source.type());
  for (auto _ : state) {
    cv::cvtColor(source, result, code);
    benchmark::DoNotOptimize(result.data);
    benchmark::ClobberMemory();
  }
  cv::setNumThreads(previous);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * source.cols);
}

template <class Convert>
void RunLibrary(benchmark::State& state, const std::vector<ColorTriple>& in, Convert convert) {
  std::vector<ColorTriple> out(in.size());
  for (auto _ : state) {
    convert(in, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);
using ParallelBatch = void (*)(Parallel, std::span<const ColorTriple>, std::span<ColorTriple>);

// <ours>_batch and <ours>_parallel beside cvtColor with `code` on the same colours as `image`.
#define PIGMORA_COMPARE(ours, inputs, code, image)                                                \
  void ours##_batch(benchmark::State& state) {                                                    \
    RunLibrary(state, inputs(), static_cast<Batch>(ours));                                        \
  }                                                                                               \
  void ours##_parallel(benchmark::State& state) {                                                 \
    RunLibrary(state, inputs(), [](std::span<const ColorTriple> in, std::span<ColorTriple> out) { \
      static_cast<ParallelBatch>(ours)(parallel, in, out);                                        \
    });                                                                                           \
  }                                                                                               \
  void ours##_opencv(benchmark::State& state) {                                                   \
    static const cv::Mat source = image;                                                          \
    RunOpenCV(state, source, code, 1);                                                            \
  }                                                                                               \
  void ours##_opencv_threads(benchmark::State& state) {                                           \
    static const cv::Mat source = image;                                                          \
    RunOpenCV(state, source, code, cv::getNumberOfCPUs());                                        \
  }                                                                                               \
  BENCHMARK(ours##_batch);                                                                        \
  BENCHMARK(ours##_parallel)->UseRealTime();                                                      \
  BENCHMARK(ours##_opencv);                                                                       \
  BENCHMARK(ours##_opencv_threads)

// HSL (hue, saturation, lightness) is OpenCV's HLS with hue in degrees and L before S.
PIGMORA_COMPARE(HSLToRGB, UnitColors, cv::COLOR_HLS2RGB, AsImage(UnitColors(), 0, 2, 1, 360.0f));
PIGMORA_COMPARE(RGBToHSL, UnitColors, cv::COLOR_RGB2HLS, AsImage(UnitColors(), 0, 1, 2, 1.0f));
PIGMORA_COMPARE(RGBToHSV, UnitColors, cv::COLOR_RGB2HSV, AsImage(UnitColors(), 0, 1, 2, 1.0f));
PIGMORA_COMPARE(HSVToRGB, UnitColors, cv::COLOR_HSV2RGB, AsImage(UnitColors(), 0, 1, 2, 360.0f));
PIGMORA_COMPARE(RGBToLab, UnitColors, cv::COLOR_RGB2Lab, AsImage(UnitColors(), 0, 1, 2, 1.0f));
PIGMORA_COMPARE(LabToRGB, ColorsOfLab, cv::COLOR_Lab2RGB, AsImage(ColorsOfLab(), 0, 1, 2, 1.0f));

#undef PIGMORA_COMPARE

// Which of OpenCV's own vector paths may run, beside the library's set in the printed context:
// OPENCV_CPU_DISABLE limits them as PIGMORA_MAX_ISA limits the library's (see scripts/bench.sh).
[[maybe_unused]] const bool kOpenCVContext = [] {
  benchmark::AddCustomContext("opencv_avx2", cv::checkHardwareSupport(CV_CPU_AVX2) ? "on" : "off");
  const bool avx512 = cv::checkHardwareSupport(CV_CPU_AVX_512F) || cv::checkHardwareSupport(CV_CPU_AVX512_SKX);
  benchmark::AddCustomContext("opencv_avx512", avx512 ? "on" : "off");
  return true;
}();

}  // namespace
}  // namespace pigmora
