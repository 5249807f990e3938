// The value types every colour model shares. Which model a triple holds is fixed by the
// function that takes or returns it; an RGB triple holds red, green and blue in 0..1.
#pragma once

#include <array>
#include <cstdint>

#include "conversion_list.h"

namespace pigmora {

using ColorTriple = std::array<float, 3>;        // three 32-bit components of one colour
using ColorQuad = std::array<float, 4>;          // CMYK
using ByteTriple = std::array<std::uint8_t, 3>;  // red, green, blue
using IntTriple = std::array<std::int32_t, 3>;   // red, green, blue

// The type of one colour of each model, by the name the conversion lists give the model
// (conversion_list.h: PIGMORA_MODELS, then PIGMORA_OTHER_MODELS by hand): colors::HSL is a
// ColorTriple, colors::CMYK a ColorQuad, colors::Packed a std::uint32_t. The forms generated
// from the lists spell their spans with it.
namespace colors {
#define PIGMORA_TRIPLE_MODEL(model, ...) using model = ColorTriple;
PIGMORA_MODELS(PIGMORA_TRIPLE_MODEL)
#undef PIGMORA_TRIPLE_MODEL
using CMYK = ColorQuad;
using Bytes = ByteTriple;
using Ints = IntTriple;
using Packed = std::uint32_t;
}  // namespace colors

}  // namespace pigmora
