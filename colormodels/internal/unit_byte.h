// Internal: the byte of a channel in [0, 1]: channel * 255 truncated toward zero, so that only 1.0
// itself reaches 255. The product is taken in float, where it vectorises at full width, and not in
// double, where it is exact: for no float in [0, 1] does the float product round up onto the next
// integer, so both truncate to the same byte (tests/colormodels/unit_byte_test.cpp tries every such
// float).
#pragma once

#include <cstdint>

namespace pigmora {

// `static`, as ClampToUnit is: each instruction set's kernels keep their own copy.
static inline std::uint32_t ByteOfUnit(float unit) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(unit * 255.0f));
}

}  // namespace pigmora
