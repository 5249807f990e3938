// RGB triples and their integer forms: bytes, int32 triples, single channels and packed
// 0x00RRGGBB pixel values.
//
// A channel c in 0..1 becomes an integer as c * 255 truncated toward zero (255, not 256), so
// within 0..1 only 1.0 itself reaches 255; an integer n becomes the channel n / 255. The
// product is formed in double, where a float times 255 is exact, so the truncation sees the
// true product. NaN, infinities and products beyond int32 go through SaturatingTruncate.
//
// RGBToPacked is on the per-frame path (once per grid cell), so it is defined here, inline.
#pragma once

#include <cstdint>
#include <span>

#include "colormodels/saturating_cast.h"
#include "colormodels/types.h"

namespace pigmora {

// component * 255, truncated toward zero; unclamped, NaN gives 0.
inline std::int32_t ChannelToInt(float channel) {
  return SaturatingTruncate(static_cast<double>(channel) * 255.0);
}

// Limits a channel to 0..1; a NaN fails the "at least 0" test and becomes 0.
inline float LimitToUnit(float channel) {
  if (!(channel >= 0.0f)) return 0.0f;
  if (channel > 1.0f) return 1.0f;
  return channel;
}

// Each byte is the low 8 bits of component * 255: nothing is clamped, so 1.2 gives 50.
ByteTriple RGBToBytes(const ColorTriple& rgb);
// Each integer is component * 255, unclamped: 1.5 gives 382.
IntTriple RGBToInts(const ColorTriple& rgb);
// (r/255, g/255, b/255), unclamped: 510 gives 2.0.
ColorTriple IntsToRGB(std::int32_t red, std::int32_t green, std::int32_t blue);
// The red, green and blue bytes of a packed value as 0..1; alpha is ignored.
ColorTriple PackedToRGB(std::uint32_t packed);

// One channel * 255 as an integer, unclamped.
std::int32_t RedToInt(const ColorTriple& rgb);
std::int32_t GreenToInt(const ColorTriple& rgb);
std::int32_t BlueToInt(const ColorTriple& rgb);

// 0x00RRGGBB with each channel first limited to 0..1; alpha is left 0 for the caller to set.
inline std::uint32_t RGBToPacked(const ColorTriple& rgb) {
  const auto red = static_cast<std::uint32_t>(ChannelToInt(LimitToUnit(rgb[0])));
  const auto green = static_cast<std::uint32_t>(ChannelToInt(LimitToUnit(rgb[1])));
  const auto blue = static_cast<std::uint32_t>(ChannelToInt(LimitToUnit(rgb[2])));
  return red * 65536u + green * 256u + blue;
}

// out[i] = RGBToPacked(in[i]); throws std::invalid_argument, writing nothing, when the sizes differ.
void RGBToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out);

}  // namespace pigmora
