/*
 * Converts float RGB triples to integers and back. ChannelToInt does the scaling for every integer
 * form, and the forms differ in how they treat values outside 0..1: packing clamps first, bytes
 * wrap, and int32 triples keep the excess. The reverse direction divides each integer by 255
 * through IntToChannel.
 */
#include "colormodels/packing.h"

#include "colormodels/internal/unit_clamp.h"
#include "platform/saturating_cast.h"

namespace pigmora {

namespace {

// A byte n (or any int32) as the channel n / 255.
float IntToChannel(std::int32_t value) {
  // The quotient is formed in double and rounded to float once; 255 gives exactly 1.0 and -255
  // gives -1.0.
  return static_cast<float>(static_cast<double>(value) / 255.0);
}

}  // namespace

std::int32_t ChannelToInt(float channel) {
  return SaturatingTruncate(static_cast<double>(channel) * 255.0);
}

std::uint32_t RGBToPacked(const ColorTriple& rgb) {
  // Clamping before scaling keeps each integer in 0..255, so the sum below cannot carry into a
  // neighbouring byte. For (1, 0.5, 0) the integers are 255, 127 and 0, which pack to 0xFF7F00.
  const auto red = static_cast<std::uint32_t>(ChannelToInt(ClampToUnit(rgb[0])));
  const auto green = static_cast<std::uint32_t>(ChannelToInt(ClampToUnit(rgb[1])));
  const auto blue = static_cast<std::uint32_t>(ChannelToInt(ClampToUnit(rgb[2])));
  return red * 65536u + green * 256u + blue;
}

ByteTriple RGBToBytes(const ColorTriple& rgb) {
  // Keeping the low 8 bits of the two's-complement value is v modulo 256: -25 gives 231.
  const auto lowByte = [](float channel) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(ChannelToInt(channel)) & 0xFFu);
  };
  return {lowByte(rgb[0]), lowByte(rgb[1]), lowByte(rgb[2])};
}

IntTriple RGBToInts(const ColorTriple& rgb) {
  return {ChannelToInt(rgb[0]), ChannelToInt(rgb[1]), ChannelToInt(rgb[2])};
}

ColorTriple IntsToRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return {IntToChannel(red), IntToChannel(green), IntToChannel(blue)};
}

ColorTriple IntsToRGB(const IntTriple& ints) {
  return IntsToRGB(ints[0], ints[1], ints[2]);
}

ColorTriple PackedToRGB(std::uint32_t packed) {
  // The mask after the shift drops the higher channels, and for shift 16 the alpha byte too:
  // 0x80FF0000 yields red 255.
  const auto byteAt = [packed](unsigned shift) { return static_cast<std::int32_t>((packed >> shift) & 0xFFu); };
  return {IntToChannel(byteAt(16)), IntToChannel(byteAt(8)), IntToChannel(byteAt(0))};
}

std::int32_t RedToInt(const ColorTriple& rgb) {
  return ChannelToInt(rgb[0]);
}
std::int32_t GreenToInt(const ColorTriple& rgb) {
  return ChannelToInt(rgb[1]);
}
std::int32_t BlueToInt(const ColorTriple& rgb) {
  return ChannelToInt(rgb[2]);
}

}  // namespace pigmora
