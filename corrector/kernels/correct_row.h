// Internal: the row kernel behind the corrector's fast path (corrector/internal/fast_correction.h).
//
// The kernel source is compiled once per instruction set (the x86-64 baseline, AVX2, AVX-512)
// into namespace pigmora::corrector_kernels::<isa>, and the widest set the CPU runs is picked
// once. Every variant runs the steps of corrector/internal/levels_steps.h, in the same order with
// the same roundings, so the choice only changes how many pixels one instruction handles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simd/instruction_sets.h"

namespace pigmora::corrector_kernels {

// What correcting a row of a three- or four-byte format needs: each channel's curve as a table
// over its 256 bytes (the curve of byte / 255), the luminance curve, and where a pixel keeps
// each channel.
struct ChannelTables {
  float red[256], green[256], blue[256];
  float minl, midl, maxl;
  int bytesPerPixel;           // 3 or 4
  int redAt, greenAt, blueAt;  // byte offsets within a pixel
  int alphaAt;                 // -1 when the format stores no alpha
};

// Pixels a row kernel takes at a time: their three curved channels fit in the first-level cache
// with room to spare.
inline constexpr std::size_t kBlockPixels = 256;

// The channels of a block of pixels, each through its curve.
struct CurvedChannels {
  alignas(64) float red[kBlockPixels];
  alignas(64) float green[kBlockPixels];
  alignas(64) float blue[kBlockPixels];
};

// Looks up the curve of each channel of the first `count` pixels at `pixels` (`count` at most
// kBlockPixels), laid out as `tables` says. One copy for every instruction set, built without
// vectorisation, because plain loads are the lookup that is fast on every processor: a vector
// lookup moves each element in and out of a register (more instructions than plain loads), and a
// vector gather, where there is one, takes about a cycle per element on several AVX2 processors
// (and more where microcode guards it), against two or three plain loads a cycle on all of them.
void LookUpCurves(const std::uint8_t* pixels, std::size_t count, const ChannelTables& tables, CurvedChannels& curved);

// Corrects `count` pixels from `source` into `target`, which may be the same memory: red, green
// and blue as CorrectPixel leaves them; alpha copied when `target` is another buffer.
using RowKernel = void (*)(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                           const ChannelTables& tables);

// The kernel of one instruction set, or nullptr when this CPU (or this build) lacks it.
const RowKernel* KernelsFor(simd::InstructionSet set);

// The kernel of simd::ChosenInstructionSet() (the widest set this CPU runs, unless PIGMORA_MAX_ISA
// limits it), chosen once.
const RowKernel& ActiveKernels();

#define PIGMORA_DECLARE_ROW_KERNEL(isa)                                                                              \
  namespace isa {                                                                                                    \
  void CorrectRow(const std::uint8_t* source, std::uint8_t* target, std::size_t count, const ChannelTables& tables); \
  }

PIGMORA_FOR_EACH_ISA(PIGMORA_DECLARE_ROW_KERNEL)
#undef PIGMORA_DECLARE_ROW_KERNEL

}  // namespace pigmora::corrector_kernels
