// The inputs every conversion benchmark draws from: 1,000,000 colours with a fixed seed, each
// model's from its own domain (conversion_list.h). Shared by the Google Benchmark programs and
// the WebAssembly rates (conversion_rates.cpp), so that both measure the same colours.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"

namespace pigmora::bench {

inline constexpr std::size_t kColors = 1'000'000;

using Single = ColorTriple (*)(const ColorTriple&);

// Every component uniform in 0..1: the inputs of the models whose domain is the unit cube.
inline const std::vector<ColorTriple>& UnitColors() {
  static const std::vector<ColorTriple> colors = [] {
    std::mt19937 engine(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<ColorTriple> drawn(kColors);
    for (ColorTriple& color : drawn) color = {unit(engine), unit(engine), unit(engine)};
    return drawn;
  }();
  return colors;
}

// The inputs of the models whose domain is the image of RGB: the images of the random RGB
// colours, so they lie where those models' colours lie.
template <Single FromRGB>
const std::vector<ColorTriple>& ColorsVia() {
  static const std::vector<ColorTriple> colors = [] {
    std::vector<ColorTriple> converted(UnitColors().size());
    for (std::size_t i = 0; i < converted.size(); ++i) converted[i] = FromRGB(UnitColors()[i]);
    return converted;
  }();
  return colors;
}

// The L*a*b* colours of the random RGB colours in a polar form of L*a*b*.
inline ColorTriple RGBToLabToLCh(const ColorTriple& rgb) {
  return LabToLCh(RGBToLab(rgb));
}

// ColorsOf<model>(), the inputs of each model by its domain in the list; a conversion from a
// model without a line there does not compile.
#define PIGMORA_COLORS_UnitCube(model) UnitColors()
#define PIGMORA_COLORS_ImageOfRGB(model) ColorsVia<RGBTo##model>()
#define PIGMORA_COLORS_ImageOfLab(model) ColorsVia<RGBToLabTo##model>()
#define PIGMORA_COLORS_OF(model, domain, ...)                \
  inline const std::vector<ColorTriple>& ColorsOf##model() { \
    return PIGMORA_COLORS_##domain(model);                   \
  }
PIGMORA_MODELS(PIGMORA_COLORS_OF)
#undef PIGMORA_COLORS_OF
#undef PIGMORA_COLORS_ImageOfLab
#undef PIGMORA_COLORS_ImageOfRGB
#undef PIGMORA_COLORS_UnitCube

}  // namespace pigmora::bench
