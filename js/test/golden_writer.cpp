// Writes, for every conversion of the JavaScript package, the inputs its tests feed the
// WebAssembly module and what the native library's single-colour function gives for each:
// DIR/<name>.in.f32 and DIR/<name>.out.f32, little-endian floats, colours interleaved.
// Inputs: the shared awkward colours (signed zeros, NaN of both signs and with payloads,
// infinities, denormals, the largest floats, thresholds), then random colours in and around 0..1
// and on the wide scales of XYZ and L*a*b*.
//   js_golden_writer DIR
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "colormodels/colormodels.h"
#include "js/src/conversions.h"
#include "tests/support/awkward_components.h"

namespace {

// The shared awkward colours (tests/support/awkward_components.h), then random colours: `count`
// in -0.25..1.25 and as many in -150..150.
std::vector<float> Inputs(std::size_t width, std::size_t count) {
  std::vector<float> values = pigmora::testing::AwkwardColors(width);
  std::mt19937 engine(20251218u);
  std::uniform_real_distribution<float> near(-0.25f, 1.25f);
  std::uniform_real_distribution<float> wide(-150.0f, 150.0f);
  for (std::size_t i = 0; i < count * width; ++i) values.push_back(near(engine));
  for (std::size_t i = 0; i < count * width; ++i) values.push_back(wide(engine));
  return values;
}

void WriteFloats(const std::string& path, const std::vector<float>& values) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(float)));
  if (!file) throw std::runtime_error("cannot write " + path);
}

template <typename Out, typename In>
void WriteGolden(const std::string& dir, const char* name, Out (*convert)(const In&)) {
  const std::size_t inWidth = std::tuple_size_v<In>;
  const std::vector<float> in = Inputs(inWidth, 5000);
  std::vector<float> out;
  for (std::size_t i = 0; i < in.size(); i += inWidth) {
    In color{};
    for (std::size_t c = 0; c < inWidth; ++c) color[c] = in[i + c];
    const Out result = convert(color);
    out.insert(out.end(), result.begin(), result.end());
  }
  WriteFloats(dir + "/" + name + ".in.f32", in);
  WriteFloats(dir + "/" + name + ".out.f32", out);
  std::printf("%s: %zu colours\n", name, in.size() / inWidth);
}

// Every conversion's golden files, through its single-colour function: for one with a span
// form, the overload on a triple.
void WriteEveryGolden(const std::string& dir) {
#define PIGMORA_JS_TRIPLE_GOLDEN(name, from, to) \
  WriteGolden<pigmora::ColorTriple, pigmora::ColorTriple>(dir, #name, &pigmora::name);
#define PIGMORA_JS_QUAD_GOLDEN(name, from, to) WriteGolden(dir, #name, &pigmora::name);
  PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_JS_TRIPLE_GOLDEN)
  PIGMORA_QUAD_CONVERSIONS(PIGMORA_JS_QUAD_GOLDEN)
#undef PIGMORA_JS_QUAD_GOLDEN
#undef PIGMORA_JS_TRIPLE_GOLDEN
}

}  // namespace

int main(int argc, char** argv) {
  static_assert(std::endian::native == std::endian::little, "the golden files are little-endian");
  if (argc != 2) {
    std::fprintf(stderr, "usage: js_golden_writer DIR\n");
    return 2;
  }
  try {
    WriteEveryGolden(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "js_golden_writer: %s\n", error.what());
    return 1;
  }
  return 0;
}
