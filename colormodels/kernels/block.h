// Internal (never installed), included only by the colour kernel sources: the block driver and the
// per-element helpers they share, tied to the colour kernels' contract (kernels.h): the reference
// that redoes a NaN colour, and the packing of RGB. Everything here lives in the instruction set's
// own namespace and is internal to each translation unit, so no copy compiled with wider
// instructions can leak into other code.
//
// Colours arrive as interleaved triples. A block of them is first split into three planes (one
// array per channel), converted plane to plane by loops the compiler vectorises, and written back
// interleaved. The block is read in full before any of it is written, so a conversion in place (in
// == out) sees only original values, exactly like the one-colour-at-a-time loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "colormodels/internal/unit_byte.h"
#include "colormodels/internal/unit_clamp.h"
#include "colormodels/kernels/kernels.h"
#include "simd/triples.h"

#ifndef PIGMORA_ISA
#error "kernel sources are compiled once per instruction set, with PIGMORA_ISA naming it"
#endif

namespace pigmora::colormodels_kernels::PIGMORA_ISA {

// The shared per-set machinery (simd/triples.h, simd/lanes.h) reads unqualified, as in every
// kernel.
using namespace ::pigmora::simd::PIGMORA_ISA;

namespace {

// Colours per block: small enough that the planes and the double temporaries stay in L1.
constexpr std::size_t kBlock = 256;

// One block as three planes: channel 0, 1 and 2 of up to kBlock colours.
struct Planes {
  float c0[kBlock];
  float c1[kBlock];
  float c2[kBlock];
};

inline std::size_t BlockLength(std::size_t start, std::size_t count) {
  return count - start < kBlock ? count - start : kBlock;
}

// The length of the first block of triples from `in`: up to 7 colours, so that every later
// block starts on a 32-byte boundary, where the split's vector loads never straddle two cache
// lines (a block is 3 * 256 floats, a whole number of 32 bytes). Colour k starts on a boundary
// when in's offset past one, m floats, plus 3 k is a multiple of 8, that is for k = 5 m mod 8.
// Large buffers from malloc start 16 bytes past a boundary, so without this lead block every
// other vector load of theirs would straddle two cache lines. Where `out` has the same offset as
// `in`, the join's stores are aligned as well.
inline std::size_t FirstBlockLength(const float* in, std::size_t count) {
  const std::size_t floatsPastBoundary = (reinterpret_cast<std::uintptr_t>(in) / sizeof(float)) % 8;
  const std::size_t lead = (5 * floatsPastBoundary) % 8;
  return lead != 0 && lead < count ? lead : BlockLength(0, count);
}

// Gives every colour whose result holds a NaN the reference's bits (see kernels.h). A kernel
// also sends a colour here on purpose, by giving it a NaN, where its fast steps would not be
// exact (inputs far outside every model's range).
inline void RedoNaNColors(const Planes& source, Planes& result, std::size_t n, SingleColor reference) {
  for (std::size_t i = 0; i < n; ++i) {
    if (result.c0[i] == result.c0[i] && result.c1[i] == result.c1[i] && result.c2[i] == result.c2[i]) continue;
    const float color[3] = {source.c0[i], source.c1[i], source.c2[i]};
    float converted[3];
    reference(color, converted);
    result.c0[i] = converted[0];
    result.c1[i] = converted[1];
    result.c2[i] = converted[2];
  }
}

// Writes a block's results with write(result), which tells whether it wrote a NaN (JoinTriples
// does); a block with
// one is written again once those colours are redone. The redo reads the source planes, so a
// conversion in place is not disturbed by the first write.
template <typename Write>
[[gnu::always_inline]] inline void WriteRedoingNaNColors(const Planes& source, Planes& result, std::size_t n,
                                                         SingleColor reference, Write write) {
  if (!write(result)) return;
  RedoNaNColors(source, result, n, reference);
  write(result);
}

// Runs convert(source, result, n) block by block over `count` interleaved triples.
template <typename Convert>
void ForEachBlock(const float* in, float* out, std::size_t count, SingleColor reference, Convert convert) {
  Planes source;
  Planes result;
  for (std::size_t start = 0, n = FirstBlockLength(in, count); start < count;
       start += n, n = BlockLength(start, count)) {
    SplitTriples(in + 3 * start, n, source.c0, source.c1, source.c2);
    convert(source, result, n);
    WriteRedoingNaNColors(source, result, n, reference, [&](const Planes& planes) {
      return JoinTriples(planes.c0, planes.c1, planes.c2, n, out + 3 * start);
    });
  }
}

// Runs convert(source, packedOut, n) block by block, for conversions that end in packed pixels.
template <typename Convert>
void ForEachBlockPacked(const float* in, std::uint32_t* out, std::size_t count, Convert convert) {
  Planes source;
  for (std::size_t start = 0, n = FirstBlockLength(in, count); start < count;
       start += n, n = BlockLength(start, count)) {
    SplitTriples(in + 3 * start, n, source.c0, source.c1, source.c2);
    convert(source, out + start, n);
  }
}

// float -> double, to write each formula in double precision as the single-colour code does.
constexpr double D(float value) {
  return value;
}

// RGBToPacked's channel: limited to 0..1, then its byte.
inline std::uint32_t PackedChannel(float channel) {
  return ByteOfUnit(ClampToUnit(channel));
}

// Packs a block's RGB planes; true when any channel packed was a NaN (which packs as 0), so
// that a caller can redo those colours as ForEachBlock does.
inline bool PackPlanes(const Planes& rgb, std::uint32_t* out, std::size_t n) {
  unsigned nan = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float red = rgb.c0[i];
    const float green = rgb.c1[i];
    const float blue = rgb.c2[i];
    out[i] = PackedChannel(red) * 65536u + PackedChannel(green) * 256u + PackedChannel(blue);
    nan |=
        static_cast<unsigned>(red != red) | static_cast<unsigned>(green != green) | static_cast<unsigned>(blue != blue);
  }
  return nan != 0;
}

}  // namespace
}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
