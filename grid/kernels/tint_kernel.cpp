// The renderer's per-cell loops. The tint: with d^2 the squared distance and f = d / radius, each
// component of a touched cell (d^2 <= radius^2) becomes (c x f + targ x (1 - f)) x str + c x (1 -
// str) in double, rounded to float. The blend is computed for every cell of a span and kept only
// where touched, so the loop has no branch and vectorises; the values dropped (NaN and infinities
// included) have no effect.
#include "grid/kernels/tint_kernel.h"

#include <cmath>
#include <cstddef>

#include "colormodels/internal/unit_clamp.h"
#include "simd/triples.h"

#ifndef PIGMORA_ISA
#error "the tint kernel is compiled once per instruction set, with PIGMORA_ISA naming it"
#endif

namespace pigmora::grid_kernels::PIGMORA_ISA {

// The shared per-set machinery (simd/triples.h) reads unqualified, as in every kernel.
using namespace ::pigmora::simd::PIGMORA_ISA;

namespace {

constexpr int kColumnLength = 128;

void TintSpan(float* __restrict hue, float* __restrict saturation, float* __restrict lightness, int first, int last,
              double acrossSquared, const double* __restrict downSquared, const TintJob& job) {
  const double radius = job.radius;
  const double radiusSquared = job.radiusSquared;
  const double str = job.str;
  const double keep = job.keep;
  const double hueTarg = job.targ[0];
  const double saturationTarg = job.targ[1];
  const double lightnessTarg = job.targ[2];
  for (int y = first; y <= last; ++y) {
    const double squared = acrossSquared + downSquared[y];
    const bool touched = !(squared > radiusSquared);
    const double f = std::sqrt(squared) / radius;
    const double pull = 1.0 - f;
    // The select is made in double and every cell is stored: an untouched cell's value goes
    // back as it came (float to double and back is exact, NaN payloads included), and a plain
    // store vectorises better than a masked one.
    const double h = hue[y];
    const double s = saturation[y];
    const double l = lightness[y];
    const double tintedHue = (h * f + hueTarg * pull) * str + h * keep;
    const double tintedSaturation = (s * f + saturationTarg * pull) * str + s * keep;
    const double tintedLightness = (l * f + lightnessTarg * pull) * str + l * keep;
    hue[y] = static_cast<float>(touched ? tintedHue : h);
    saturation[y] = static_cast<float>(touched ? tintedSaturation : s);
    lightness[y] = static_cast<float>(touched ? tintedLightness : l);
  }
}

}  // namespace

void Tint(const TintJob& job) {
  for (int x = job.columnFirst; x <= job.columnLast; ++x) {
    const int first = job.spanFirst[x];
    const int last = job.spanLast[x];
    if (first > last) continue;
    const int column = x * kColumnLength;
    TintSpan(job.planes[0] + column, job.planes[1] + column, job.planes[2] + column, first, last, job.acrossSquared[x],
             job.downSquared, job);
  }
}

void Clamp(const float* cells, float* const* planes, int count) {
  const auto n = static_cast<std::size_t>(count);
  SplitTriples(cells, n, planes[0], planes[1], planes[2]);
  for (int k = 0; k < 3; ++k) {
    float* __restrict plane = planes[k];
    for (std::size_t i = 0; i < n; ++i) plane[i] = ClampToUnit(plane[i]);
  }
}

void JoinTriples(const float* const* planes, float* cells, int count) {
  // This entry of the family's table shares its name with simd's join, which it would hide.
  using simd::PIGMORA_ISA::JoinTriples;
  // Painted cells may hold NaN; the join's report of one is not needed here.
  JoinTriples(planes[0], planes[1], planes[2], static_cast<std::size_t>(count), cells);
}

}  // namespace pigmora::grid_kernels::PIGMORA_ISA
