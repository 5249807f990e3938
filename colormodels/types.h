// The value types every colour model shares. Which model a triple holds is fixed by the
// function that takes or returns it; an RGB triple holds red, green and blue in 0..1.
#pragma once

#include <array>
#include <cstdint>

namespace pigmora {

using ColorTriple = std::array<float, 3>;        // three 32-bit components of one colour
using ColorQuad = std::array<float, 4>;          // CMYK
using ByteTriple = std::array<std::uint8_t, 3>;  // red, green, blue
using IntTriple = std::array<std::int32_t, 3>;   // red, green, blue

}  // namespace pigmora
