// The WebAssembly module's functions: one per conversion of conversions.h (the span form for
// those of PIGMORA_TRIPLE_CONVERSIONS, colour by colour for the rest), named after it,
// converting `count` colours of `inWidth` floats at `in` into colours of `outWidth` floats at
// `out`. The JavaScript side checks every argument before the call (lengths, types, overlap),
// so nothing here can throw.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "colormodels/colormodels.h"
#include "js/src/conversions.h"

namespace {

// The number of floats of a colour type: 3 for a ColorTriple, 4 for a ColorQuad.
template <typename Color>
constexpr std::size_t kWidth = std::tuple_size_v<std::remove_cvref_t<Color>>;

// The span form: the library's vectorised kernels. `in` and `out` are the same memory or apart.
template <void (*Convert)(std::span<const pigmora::ColorTriple>, std::span<pigmora::ColorTriple>)>
void ConvertSpan(const float* in, float* out, std::size_t count) {
  Convert({reinterpret_cast<const pigmora::ColorTriple*>(in), count},
          {reinterpret_cast<pigmora::ColorTriple*>(out), count});
}

// A conversion without a span form, one colour after another.
template <typename Out, typename In>
void ConvertEach(Out (*convert)(const In&), const float* in, float* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    In color{};
    for (std::size_t c = 0; c < kWidth<In>; ++c) color[c] = in[i * kWidth<In> + c];
    const Out result = convert(color);
    for (std::size_t c = 0; c < kWidth<Out>; ++c) out[i * kWidth<Out> + c] = result[c];
  }
}

// Whether a function takes and gives colours of the widths the catalogue lists for it, which
// the package's JavaScript moves through memory.
template <typename Out, typename In>
constexpr bool HasCatalogueWidths(Out (*)(const In&), std::string_view name) {
  const pigmora::catalogue::Conversion& entry = pigmora::catalogue::ConversionNamed(name);
  return kWidth<In> == entry.inWidth && kWidth<Out> == entry.outWidth;
}

}  // namespace

extern "C" {

#define PIGMORA_JS_SPAN_EXPORT(name, from, to)                                                                       \
  static_assert(                                                                                                     \
      HasCatalogueWidths(static_cast<pigmora::ColorTriple (*)(const pigmora::ColorTriple&)>(&pigmora::name), #name), \
      #name ": widths differ from the catalogue's");                                                                 \
  EMSCRIPTEN_KEEPALIVE void pigmora_##name(const float* in, float* out, std::size_t count) {                         \
    ConvertSpan<pigmora::name>(in, out, count);                                                                      \
  }
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_JS_SPAN_EXPORT)
#undef PIGMORA_JS_SPAN_EXPORT

// pigmora::name is overloaded only where it has a span form, which the quad conversions lack.
#define PIGMORA_JS_EACH_EXPORT(name, from, to)                                                            \
  static_assert(HasCatalogueWidths(&pigmora::name, #name), #name ": widths differ from the catalogue's"); \
  EMSCRIPTEN_KEEPALIVE void pigmora_##name(const float* in, float* out, std::size_t count) {              \
    ConvertEach(&pigmora::name, in, out, count);                                                          \
  }
PIGMORA_QUAD_CONVERSIONS(PIGMORA_JS_EACH_EXPORT)
#undef PIGMORA_JS_EACH_EXPORT

}  // extern "C"
