// Internal, included only by kernel sources: a block's three planes converted kLanes colours at a
// time in double lanes (simd/lanes.h), each half of a group's lanes given to a step written once
// for a double and a vector of doubles (colormodels/internal/exact_steps.h), so that every lane
// takes the single-colour code's operations in its order and gives its bits.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "colormodels/internal/exact_steps.h"
#include "colormodels/kernels/block.h"
#include "simd/lanes.h"

namespace pigmora {

// RootSeed<n> in every lane (see exact_steps.h): the conversions between doubles, floats and
// integers round and truncate as the scalar ones do.
template <int n, class Real>
static inline Real RootSeedOfLanes(Real magnitude) {
  using simd::PIGMORA_ISA::HalfFloats;
  using HalfInts = std::int32_t __attribute__((vector_size(sizeof(HalfFloats))));
  const auto bits = std::bit_cast<HalfInts>(__builtin_convertvector(magnitude, HalfFloats));
  const HalfInts part =
      __builtin_convertvector(__builtin_convertvector(bits, HalfFloats) * (1.0f / static_cast<float>(n)), HalfInts);
  return __builtin_convertvector(std::bit_cast<HalfFloats>(part + kRootSeedOffset<n>), Real);
}

}  // namespace pigmora

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// Three double values of one half of a group's lanes.
struct HalfTriple {
  Doubles c0;
  Doubles c1;
  Doubles c2;
};

// out = step(in) for every colour of the planes: step takes and returns a HalfTriple of doubles,
// which are widened from the input floats and rounded to the output floats.
template <class Step>
[[gnu::always_inline]] inline void EachHalfInDouble(const Planes& in, Planes& out, std::size_t n, Step step) {
  ForEachLaneGroup(
      n, [&](std::size_t i, std::size_t end) __attribute__((always_inline)) {
        const Wide c0 = Widen(LoadLanes(in.c0, i, end));
        const Wide c1 = Widen(LoadLanes(in.c1, i, end));
        const Wide c2 = Widen(LoadLanes(in.c2, i, end));
        const HalfTriple low = step(HalfTriple{c0.low, c1.low, c2.low});
        const HalfTriple high = step(HalfTriple{c0.high, c1.high, c2.high});
        StoreLanes(out.c0, i, end, Narrow(Wide{low.c0, high.c0}));
        StoreLanes(out.c1, i, end, Narrow(Wide{low.c1, high.c1}));
        StoreLanes(out.c2, i, end, Narrow(Wide{low.c2, high.c2}));
      });
}

// A matrix of doubles applied to a half triple, row by row as MatrixRow does.
[[gnu::always_inline]] inline HalfTriple TimesMatrix(const double (&matrix)[3][3], const HalfTriple& t) {
  return {MatrixRow(matrix[0], t.c0, t.c1, t.c2), MatrixRow(matrix[1], t.c0, t.c1, t.c2),
          MatrixRow(matrix[2], t.c0, t.c1, t.c2)};
}

}  // namespace
}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
