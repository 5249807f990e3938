// Internal: the vectorised kernels behind the batch (span) conversions.
//
// Every kernel source is compiled once per instruction set (the x86-64 SSE2 baseline, AVX2,
// AVX-512) into namespace pigmora::colormodels_kernels::<isa>, and the first batch call picks
// the widest set the CPU runs (simd/instruction_sets.h).
// The kernels repeat the single-colour arithmetic operation for operation (same double steps,
// same float roundings, selects in place of branches), so every instruction set gives the same
// bits as the single-colour functions; the tests compare all of them.
//
// A kernel reads `count` colours of three floats from `in` and writes `count` results to
// `out`; `in` and `out` may be the same memory (each block is read in full before it is written).
// IEEE arithmetic fixes every result bit except the sign and payload of a NaN, which depend on
// the order in which the compiler put the operands of a commutative operation; so a colour whose
// result holds a NaN (only infinite, NaN or overflowing inputs give one) is converted again by
// `reference`, the single-colour function, and takes its bits.
// Kernel sources use raw pointers only: an inline function or template shared with other
// translation units, compiled there with wider instructions, could be picked by the linker for
// the whole program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "colormodels/conversion_list.h"
#include "simd/instruction_sets.h"

namespace pigmora::colormodels_kernels {

// One colour through the single-colour function: out[0..2] = Convert(in[0..2]).
using SingleColor = void (*)(const float* in, float* out);
using TripleKernel = void (*)(const float* in, float* out, std::size_t count, SingleColor reference);
// A packed kernel's `reference` is the single-colour conversion it runs before packing, for the
// colours it hands back the same way: HSLToRGB for HSLToPacked. RGBToPacked packs its input as
// it stands and takes none.
using PackedKernel = void (*)(const float* in, std::uint32_t* out, std::size_t count, SingleColor reference);
using ChannelKernel = void (*)(const float* in, float* out, std::size_t count);

// One kernel for every conversion from one triple to another. The lists below are expanded with
// macros that take (name, ...), so one macro serves all three.
#define PIGMORA_TRIPLE_KERNELS(X) PIGMORA_TRIPLE_CONVERSIONS(X)

// X(name) for every conversion from a triple to a packed 0x00RRGGBB value.
#define PIGMORA_PACKED_KERNELS(X) X(RGBToPacked) X(HSLToPacked)

// X(name) for the CIE transfer steps with a power branch, one float channel to another, so
// that they can be checked on their own against std::pow: the sRGB linearisation of
// RGBToXYZ, the encoding of XYZToRGB and the f of XYZToLab. Unlike the colour kernels these
// re-read their input after writing, so `in` and `out` must not overlap.
#define PIGMORA_CHANNEL_KERNELS(X) X(LineariseChannel) X(EncodeChannel) X(LabFChannel)

struct KernelTable {
#define PIGMORA_TABLE_FIELD(name, ...) TripleKernel name;
  PIGMORA_TRIPLE_KERNELS(PIGMORA_TABLE_FIELD)
#undef PIGMORA_TABLE_FIELD
#define PIGMORA_TABLE_FIELD(name, ...) PackedKernel name;
  PIGMORA_PACKED_KERNELS(PIGMORA_TABLE_FIELD)
#undef PIGMORA_TABLE_FIELD
#define PIGMORA_TABLE_FIELD(name, ...) ChannelKernel name;
  PIGMORA_CHANNEL_KERNELS(PIGMORA_TABLE_FIELD)
#undef PIGMORA_TABLE_FIELD
};

// The kernels of one instruction set, or nullptr when this CPU (or this build) lacks it.
const KernelTable* KernelsFor(simd::InstructionSet set);

// The kernels of simd::ChosenInstructionSet() (the widest set this CPU runs, unless PIGMORA_ISA
// limits it), chosen once.
const KernelTable& ActiveKernels();

// Declarations of one instruction set's kernels, in namespace pigmora::colormodels_kernels::<isa>.
#define PIGMORA_DECLARE_TRIPLE_KERNEL(name, ...) \
  void name(const float* in, float* out, std::size_t count, SingleColor reference);
#define PIGMORA_DECLARE_PACKED_KERNEL(name, ...) \
  void name(const float* in, std::uint32_t* out, std::size_t count, SingleColor reference);
#define PIGMORA_DECLARE_CHANNEL_KERNEL(name, ...) void name(const float* in, float* out, std::size_t count);
#define PIGMORA_DECLARE_KERNELS(isa)                      \
  namespace isa {                                         \
  PIGMORA_TRIPLE_KERNELS(PIGMORA_DECLARE_TRIPLE_KERNEL)   \
  PIGMORA_PACKED_KERNELS(PIGMORA_DECLARE_PACKED_KERNEL)   \
  PIGMORA_CHANNEL_KERNELS(PIGMORA_DECLARE_CHANNEL_KERNEL) \
  }

PIGMORA_FOR_EACH_ISA(PIGMORA_DECLARE_KERNELS)

}  // namespace pigmora::colormodels_kernels
