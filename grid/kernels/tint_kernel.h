// Internal: the loop that tints the cells within one blob's reach, compiled once per
// instruction set (the x86-64 SSE2 baseline, AVX2, AVX-512) into namespace
// pigmora::tint::<isa>; the first render picks the widest set the CPU runs. Every variant does
// the same IEEE double operations in the same order (a square root, a division, the blend,
// a rounding to float), so all give the same bits; the tests run each against the reference.
//
// The kernel source sees plain data and raw pointers only: an inline function or template
// shared with other translation units, compiled there with wider instructions, could be
// picked by the linker for the whole program.
#pragma once

#if defined(__x86_64__)
#define PIGMORA_X86_TINT_KERNELS 1
#endif

namespace pigmora::tint {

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

using Kernel = void (*)(const TintJob& job);

enum class InstructionSet { kBaseline, kAvx2, kAvx512 };

// The kernel of one instruction set, or nullptr when this CPU (or this build) lacks it.
Kernel KernelFor(InstructionSet set);

// The kernel of the widest instruction set this CPU runs, chosen once.
Kernel ActiveKernel();

namespace baseline {
void Tint(const TintJob& job);
}
#if defined(PIGMORA_X86_TINT_KERNELS)
namespace avx2 {
void Tint(const TintJob& job);
}
namespace avx512 {
void Tint(const TintJob& job);
}
#endif

}  // namespace pigmora::tint
