// Internal (never installed), included only by kernel sources, in pigmora::simd::<isa>: pixels of
// three or four bytes as 32-bit words, one to a lane of simd/lanes.h's width, for kernels that
// compute a pixel's bytes in float lanes and put them back into the pixels: the shift that moves
// a channel's byte to its place in the word, and the store of three-byte pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "simd/lanes.h"

namespace pigmora::simd::PIGMORA_ISA {
namespace {

// A pixel's word in every lane (the lanes' Bits), and the same vector as bytes.
using Words = Bits;
using WordBytes = std::uint8_t __attribute__((vector_size(sizeof(Words))));

// The count of a shift of every word by the same number of bits (words << count). AVX2 and
// AVX-512 shift each lane by its own count, which that instruction takes straight from memory;
// a count in a general register has to be moved into a vector register first. SSE2 (and the
// other sets) have only the second form.
#if defined(__AVX2__)
using WordShift = Words;
#else
using WordShift = std::uint32_t;
#endif

// With AVX2 and AVX-512, the low three bytes of every word, one after another, in the first three
// quarters of the vector: a byte shuffle within each 128-bit lane, then a shuffle of whole words
// across them, one instruction each. Elsewhere the shuffles compile to more instructions than
// the byte stores they save, so three-byte words are stored a byte at a time.
#if defined(__AVX2__)
constexpr bool kPacksThreeBytes = true;
#else
constexpr bool kPacksThreeBytes = false;
#endif

constexpr int InLaneByteOf(std::size_t at) {
  const std::size_t lane = at / 16, within = at % 16;
  return static_cast<int>(16 * lane + (within < 12 ? within / 3 * 4 + within % 3 : 15));
}
constexpr int PackedWordOf(std::size_t at) {
  constexpr std::size_t kKept = 3 * kLanes / 4;
  return static_cast<int>(at < kKept ? at / 3 * 4 + at % 3 : (at - kKept) * 4 + 3);
}
template <std::size_t... byte, std::size_t... word>
[[gnu::always_inline]] inline Words ThreeBytesOfEach(Words words, std::index_sequence<byte...> /*unused*/,
                                                     std::index_sequence<word...> /*unused*/) {
  const auto bytes = reinterpret_cast<WordBytes>(words);
  const auto inLanes = reinterpret_cast<Words>(__builtin_shufflevector(bytes, bytes, InLaneByteOf(byte)...));
  return __builtin_shufflevector(inLanes, inLanes, PackedWordOf(word)...);
}

template <std::size_t... lane>
[[gnu::always_inline]] inline auto FirstHalfOf(Words words, std::index_sequence<lane...> /*unused*/) {
  return __builtin_shufflevector(words, words, lane...);
}

// Writes the low three bytes of the first `count` words (at most kLanes) to `out`, one pixel
// after another: byte k of a word to out[3 * lane + k].
[[gnu::always_inline]] inline void StoreThreeBytesOfEach(std::uint8_t* out, std::size_t count, Words words) {
  if constexpr (kPacksThreeBytes) {
    if (count == kLanes) {
      const Words packed =
          ThreeBytesOfEach(words, std::make_index_sequence<kLanes * 4>(), std::make_index_sequence<kLanes>());
      // The first half of the vector in one store, then the next quarter as eight-byte pieces.
      using Half = std::uint32_t __attribute__((vector_size(kLanes * 2)));
      using Pieces = std::uint64_t __attribute__((vector_size(kLanes * 4)));
      const Half half = FirstHalfOf(packed, std::make_index_sequence<kLanes / 2>());
      std::memcpy(out, &half, sizeof half);
      const auto pieces = reinterpret_cast<Pieces>(packed);
      for (std::size_t piece = kLanes / 4; piece < 3 * kLanes / 8; ++piece) {
        const std::uint64_t bytes = pieces[piece];
        std::memcpy(out + 8 * piece, &bytes, sizeof bytes);
      }
      return;
    }
  }
  for (std::size_t k = 0; k < count; ++k) {
    out[3 * k] = static_cast<std::uint8_t>(words[k]);
    out[3 * k + 1] = static_cast<std::uint8_t>(words[k] >> 8);
    out[3 * k + 2] = static_cast<std::uint8_t>(words[k] >> 16);
  }
}

}  // namespace
}  // namespace pigmora::simd::PIGMORA_ISA
