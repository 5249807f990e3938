// Internal: the renderer's per-cell loops (the clamped copy of the grid into planes, the tint of
// the cells within one blob's reach, and the planes joined into triples again), compiled once per
// instruction set (the x86-64 SSE2 baseline, AVX2, AVX-512) into namespace
// pigmora::grid_kernels::<isa>; the first render picks the widest set the CPU runs. Every variant
// does the same IEEE operations in the same order (for the tint a square root, a division, the
// blend and a rounding to float), so all give the same bits; the tests run each against the
// reference.
//
// The kernel source sees plain data and raw pointers only: an inline function or template shared
// with other translation units, compiled there with wider instructions, could be picked by the
// linker for the whole program.
#pragma once

#include "simd/instruction_sets.h"

namespace pigmora::grid_kernels {

// One blob's work: for each column x from columnFirst to columnLast, the cells y from
// spanFirst[x] to spanLast[x] (none when first > last). Cell (x, y) lies at x * 128 + y in
// each plane; its squared distance from the centre is acrossSquared[x] + downSquared[y].
struct TintJob {
  float* planes[3];  // hue, saturation, lightness
  int columnFirst;
  int columnLast;
  const int* spanFirst;
  const int* spanLast;
  const double* acrossSquared;
  const double* downSquared;
  double radius;
  double radiusSquared;
  double str;
  double keep;  // 1 - str
  double targ[3];
};

struct Kernels {
  // planes[k][i] = min(1, max(0, cells[3 i + k])) for i < count: NaN becomes 0.
  void (*clamp)(const float* cells, float* const* planes, int count);
  void (*tint)(const TintJob& job);
  // cells[3 i + k] = planes[k][i] for i < count.
  void (*joinTriples)(const float* const* planes, float* cells, int count);
};

// The kernels of one instruction set, or nullptr when this CPU (or this build) lacks it.
const Kernels* KernelsFor(simd::InstructionSet set);

// The kernels of simd::ChosenInstructionSet() (the widest set this CPU runs, unless PIGMORA_MAX_ISA
// limits it), chosen once.
const Kernels& ActiveKernels();

#define PIGMORA_DECLARE_RENDER_KERNELS(isa)                              \
  namespace isa {                                                        \
  void Clamp(const float* cells, float* const* planes, int count);       \
  void Tint(const TintJob& job);                                         \
  void JoinTriples(const float* const* planes, float* cells, int count); \
  }
PIGMORA_FOR_EACH_ISA(PIGMORA_DECLARE_RENDER_KERNELS)
#undef PIGMORA_DECLARE_RENDER_KERNELS

}  // namespace pigmora::grid_kernels
