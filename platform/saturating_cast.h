// Internal: float-to-integer conversion without undefined behaviour, for every layer of the
// program (the bottom layer holds it so that the platform code can use it too). C++ leaves the
// conversion of NaN, infinities and values beyond the int32 range undefined; the program truncates
// floats toward zero everywhere, so every such conversion goes through here first.
#pragma once

#include <cstdint>

namespace pigmora {

// Truncates toward zero; NaN gives 0, values beyond the int32 range give its nearest end.
constexpr std::int32_t SaturatingTruncate(double value) {
  if (!(value == value)) return 0;               // NaN
  if (value >= 2147483648.0) return INT32_MAX;   // 2^31 and beyond, +inf
  if (value <= -2147483649.0) return INT32_MIN;  // below -2^31 - 1, -inf
  return static_cast<std::int32_t>(value);       // truncation is now defined
}

}  // namespace pigmora
