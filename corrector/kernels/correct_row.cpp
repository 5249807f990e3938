// The corrector's row kernel, compiled once per instruction set (PIGMORA_ISA names
// the namespace). A row goes through in blocks of pixels held as words in a local array, so that
// the compiler sees that nothing overlaps and vectorises each loop: the channels are looked up in
// their tables (look_up_curves.cpp), the luminance steps run without branches, and the bytes are
// shifted back into the words.
#include "corrector/kernels/correct_row.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "colormodels/internal/unit_byte.h"
#include "corrector/internal/levels_steps.h"

namespace pigmora::corrector_kernels::PIGMORA_ISA {
namespace {

constexpr std::size_t kBlock = kBlockPixels;

// Corrects red, green and blue of `count` <= kBlock words; the kept bits pass through.
void CorrectWords(std::uint32_t* words, std::size_t count, const ChannelTables& tables, WordLayout layout) {
  CurvedChannels curved;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by the lookup
  LookUpCurves(words, count, tables, layout, curved);
  const float min = tables.minl, mid = tables.midl, max = tables.maxl;
  for (std::size_t i = 0; i < count; ++i) {
    float red = curved.red[i], green = curved.green[i], blue = curved.blue[i];
    levels::MoveByLuminance(red, green, blue, [=](float luminance) { return levels::Curve(luminance, min, mid, max); });
    words[i] = (words[i] & layout.keptBits) | ByteOfUnit(red) << layout.redShift |
               ByteOfUnit(green) << layout.greenShift | ByteOfUnit(blue) << layout.blueShift;
  }
}

// Bit position of the byte at `offset` within a four-byte pixel loaded from memory as one word.
std::uint32_t LoadedShiftOf(int offset) {
  const int byte = std::endian::native == std::endian::little ? offset : 3 - offset;
  return static_cast<std::uint32_t>(8 * byte);
}

// Four-byte pixels are words as they lie in memory; alpha is kept.
void CorrectFourByteRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                        const ChannelTables& tables) {
  const WordLayout layout{LoadedShiftOf(tables.redAt), LoadedShiftOf(tables.greenAt), LoadedShiftOf(tables.blueAt),
                          0xFFu << LoadedShiftOf(tables.alphaAt)};
  alignas(64) std::uint32_t words[kBlock];
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t size = std::min(kBlock, count - done);
    std::memcpy(words, source + done * 4, size * 4);
    CorrectWords(words, size, tables, layout);
    std::memcpy(target + done * 4, words, size * 4);
  }
}

// Three-byte pixels are widened to words, byte k at bit 8k, and narrowed back.
void CorrectThreeByteRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                         const ChannelTables& tables) {
  const auto shiftOf = [](int offset) { return static_cast<std::uint32_t>(8 * offset); };
  const WordLayout layout{shiftOf(tables.redAt), shiftOf(tables.greenAt), shiftOf(tables.blueAt), 0};
  alignas(64) std::uint32_t words[kBlock];
  for (std::size_t done = 0; done < count; done += kBlock) {
    const std::size_t size = std::min(kBlock, count - done);
    const std::uint8_t* in = source + done * 3;
    for (std::size_t i = 0; i < size; ++i) {
      words[i] = std::uint32_t{in[3 * i]} | std::uint32_t{in[3 * i + 1]} << 8 | std::uint32_t{in[3 * i + 2]} << 16;
    }
    CorrectWords(words, size, tables, layout);
    std::uint8_t* out = target + done * 3;
    for (std::size_t i = 0; i < size; ++i) {
      out[3 * i] = static_cast<std::uint8_t>(words[i]);
      out[3 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
      out[3 * i + 2] = static_cast<std::uint8_t>(words[i] >> 16);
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

}  // namespace pigmora::corrector_kernels::PIGMORA_ISA
