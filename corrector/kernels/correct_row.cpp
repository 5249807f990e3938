// The corrector's row kernel, compiled once per instruction set (PIGMORA_CORRECTOR_ISA names
// the namespace). A row goes through in blocks held in local arrays, so that the compiler sees
// that nothing overlaps and vectorises each loop: the channels are looked up in their tables,
// the luminance steps run without branches, and the bytes go back in the format's order.
#include "corrector/kernels/correct_row.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "corrector/levels_steps.h"

namespace pigmora::corrector_kernels::PIGMORA_CORRECTOR_ISA {
namespace {

constexpr std::size_t kBlock = 256;

struct Bytes {
  std::uint32_t red, green, blue;
};

// The luminance steps of a pixel whose channels have been through their curves, and its bytes.
Bytes MoveByLuminance(float red, float green, float blue, const ChannelTables& tables) {
  const float min = tables.minl, mid = tables.midl, max = tables.maxl;
  levels::MoveByLuminance(red, green, blue, [=](float luminance) { return levels::Curve(luminance, min, mid, max); });
  return {levels::ByteOfUnit(red), levels::ByteOfUnit(green), levels::ByteOfUnit(blue)};
}

// Bit position of the byte at `offset` within a four-byte pixel loaded as one word.
std::uint32_t ShiftOf(int offset) {
  const int byte = std::endian::native == std::endian::little ? offset : 3 - offset;
  return static_cast<std::uint32_t>(8 * byte);
}

// Four-byte pixels as words: each channel is shifted out, looked up, corrected and shifted back
// in; the bits of alpha come from the source word.
void CorrectFourByteRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                        const ChannelTables& tables) {
  const std::uint32_t redShift = ShiftOf(tables.redAt), greenShift = ShiftOf(tables.greenAt);
  const std::uint32_t blueShift = ShiftOf(tables.blueAt);
  const std::uint32_t alphaBits = 0xFFu << ShiftOf(tables.alphaAt);
  alignas(64) std::uint32_t words[kBlock];
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t size = std::min(kBlock, count - done);
    std::memcpy(words, source + done * 4, size * 4);
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint32_t word = words[i];
      const Bytes bytes =
          MoveByLuminance(tables.red[(word >> redShift) & 0xFFu], tables.green[(word >> greenShift) & 0xFFu],
                          tables.blue[(word >> blueShift) & 0xFFu], tables);
      words[i] = (word & alphaBits) | bytes.red << redShift | bytes.green << greenShift | bytes.blue << blueShift;
    }
    std::memcpy(target + done * 4, words, size * 4);
  }
}

// Three-byte pixels: looked up one by one into a block of channels, corrected over the block,
// stored one by one.
void CorrectThreeByteRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                         const ChannelTables& tables) {
  alignas(64) float red[kBlock], green[kBlock], blue[kBlock];
  alignas(64) std::uint32_t redByte[kBlock], greenByte[kBlock], blueByte[kBlock];
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t size = std::min(kBlock, count - done);
    const std::uint8_t* in = source + done * 3;
    for (std::size_t i = 0; i < size; ++i) {
      red[i] = tables.red[in[i * 3 + tables.redAt]];
      green[i] = tables.green[in[i * 3 + tables.greenAt]];
      blue[i] = tables.blue[in[i * 3 + tables.blueAt]];
    }
    for (std::size_t i = 0; i < size; ++i) {
      const Bytes bytes = MoveByLuminance(red[i], green[i], blue[i], tables);
      redByte[i] = bytes.red, greenByte[i] = bytes.green, blueByte[i] = bytes.blue;
    }
    std::uint8_t* out = target + done * 3;
    for (std::size_t i = 0; i < size; ++i) {
      out[i * 3 + tables.redAt] = static_cast<std::uint8_t>(redByte[i]);
      out[i * 3 + tables.greenAt] = static_cast<std::uint8_t>(greenByte[i]);
      out[i * 3 + tables.blueAt] = static_cast<std::uint8_t>(blueByte[i]);
    }
  }
}

}  // namespace

void CorrectRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count, const ChannelTables& tables) {
  if (tables.bytesPerPixel == 4) {
    CorrectFourByteRow(source, target, count, tables);
  } else {
    CorrectThreeByteRow(source, target, count, tables);
  }
}

}  // namespace pigmora::corrector_kernels::PIGMORA_CORRECTOR_ISA
