// Colour-difference kernels: blocks of colours split into planes, and the steps of
// internal/difference_steps.h run over them in loops the compiler vectorises, in double lanes
// where the steps are in double. Those steps are the single-colour functions' own, their sine,
// cosine, arctangent and exponential built from basic operations and square roots, so every lane
// rounds exactly as the scalar code does: no approximation here needs a fallback. Only a NaN
// result goes back to the single-colour function, for its sign and payload (see kernels.h).
#include "colormodels/internal/difference_steps.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

using Steps = float (*)(float, float, float, float, float, float);

// out[i] = steps(first colour i, second colour i) for a block of planes. The steps are a template
// argument so that they inline into the loop.
template <Steps steps>
void DifferencesOfBlock(const Planes& first, const Planes& second, float* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = steps(first.c0[i], first.c1[i], first.c2[i], second.c0[i], second.c1[i], second.c2[i]);
  }
}

// The first n colours of `planes` set to `color`. One colour against many runs through planes
// like any other: with the colour held in scalars, GCC hoists the steps' tests on it out of the
// loop and then cannot vectorise the selects they drive.
inline void Broadcast(const float* color, Planes& planes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    planes.c0[i] = color[0];
    planes.c1[i] = color[1];
    planes.c2[i] = color[2];
  }
}

// Gives every NaN result of a block the reference's bits.
inline void RedoNaNDifferences(const float* first, std::size_t firstStride, const float* second, float* out,
                               std::size_t n, DifferenceReference reference) {
  unsigned nan = 0;
  for (std::size_t i = 0; i < n; ++i) nan |= static_cast<unsigned>(out[i] != out[i]);
  if (nan == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (out[i] == out[i]) continue;
    out[i] = reference(first + 3 * i * firstStride, second + 3 * i);
  }
}

template <Steps steps>
void Differences(const float* first, std::size_t firstStride, const float* second, float* out, std::size_t count,
                 DifferenceReference reference) {
  Planes firstPlanes;
  Planes secondPlanes;
  for (std::size_t start = 0, n = FirstBlockLength(second, count); start < count;
       start += n, n = BlockLength(start, count)) {
    const float* firstBlock = first + 3 * start * firstStride;
    const float* secondBlock = second + 3 * start;
    SplitTriples(secondBlock, n, secondPlanes.c0, secondPlanes.c1, secondPlanes.c2);
    if (firstStride == 0) {
      if (start == 0) Broadcast(first, firstPlanes, kBlock);
    } else {
      SplitTriples(firstBlock, n, firstPlanes.c0, firstPlanes.c1, firstPlanes.c2);
    }
    DifferencesOfBlock<steps>(firstPlanes, secondPlanes, out + start, n);
    RedoNaNDifferences(firstBlock, firstStride, secondBlock, out + start, n, reference);
  }
}

// For a block of colours, the least difference from each to the palette colours so far and its
// index: a palette colour takes over where it is nearer, or where the least so far is a NaN and it
// is not, so the first of equal differences stays.
template <Steps steps>
void NearestOfBlock(const Planes& colors, std::size_t n, const float* palette, std::size_t paletteSize,
                    std::uint32_t* out) {
  Planes candidate;
  float least[kBlock];
  float difference[kBlock];
  std::uint32_t nearest[kBlock];
  Broadcast(palette, candidate, n);
  DifferencesOfBlock<steps>(colors, candidate, least, n);
  for (std::size_t i = 0; i < n; ++i) nearest[i] = 0;
  for (std::size_t j = 1; j < paletteSize; ++j) {
    Broadcast(palette + 3 * j, candidate, n);
    DifferencesOfBlock<steps>(colors, candidate, difference, n);
    const auto index = static_cast<std::uint32_t>(j);
    for (std::size_t i = 0; i < n; ++i) {
      const bool takes = difference[i] < least[i] || (least[i] != least[i] && difference[i] == difference[i]);
      least[i] = takes ? difference[i] : least[i];
      nearest[i] = takes ? index : nearest[i];
    }
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = nearest[i];
}

template <Steps steps>
void Nearest(const float* colors, std::size_t count, const float* palette, std::size_t paletteSize,
             std::uint32_t* out) {
  Planes planes;
  for (std::size_t start = 0, n = FirstBlockLength(colors, count); start < count;
       start += n, n = BlockLength(start, count)) {
    SplitTriples(colors + 3 * start, n, planes.c0, planes.c1, planes.c2);
    NearestOfBlock<steps>(planes, n, palette, paletteSize, out + start);
  }
}

}  // namespace

#define PIGMORA_DIFFERENCE_KERNELS(name, ...)                                                                \
  void name(const float* first, std::size_t firstStride, const float* second, float* out, std::size_t count, \
            DifferenceReference reference) {                                                                 \
    Differences<difference_steps::name>(first, firstStride, second, out, count, reference);                  \
  }                                                                                                          \
  void Nearest##name(const float* colors, std::size_t count, const float* palette, std::size_t paletteSize,  \
                     std::uint32_t* out) {                                                                   \
    Nearest<difference_steps::name>(colors, count, palette, paletteSize, out);                               \
  }
PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_KERNELS)
#undef PIGMORA_DIFFERENCE_KERNELS

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
