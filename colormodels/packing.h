// RGB triples and their integer forms: bytes, int32 triples, single channels and packed
// 0x00RRGGBB pixel values.
//
// A channel c in 0..1 becomes an integer as c * 255 truncated toward zero (255, not 256), so
// within 0..1 only 1.0 itself reaches 255; an integer n becomes the channel n / 255. The
// product is formed in double, where a float times 255 is exact, so the truncation sees the
// true product. NaN, infinities and products beyond int32 go through SaturatingTruncate.
#pragma once

#include <cstdint>
#include <span>

#include "types.h"

namespace pigmora {

// component * 255, truncated toward zero; unclamped, NaN gives 0.
std::int32_t ChannelToInt(float channel);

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

// 0x00RRGGBB with each channel first limited to 0..1 (NaN gives 0); alpha is left 0 for the
// caller to set.
std::uint32_t RGBToPacked(const ColorTriple& rgb);

// out[i] = RGBToPacked(in[i]); throws std::invalid_argument, writing nothing, when the sizes
// differ or the spans overlap without starting at the same address.
void RGBToPacked(std::span<const ColorTriple> in, std::span<std::uint32_t> out);

}  // namespace pigmora
