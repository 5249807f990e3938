// Internal: the one clamp of the colour code: a value limited to 0..1, NaN and -0 becoming +0. It
// is std::min(1, std::max(0, v)) spelled as two selects, which vectorise: max(0, v) is v only when
// 0 < v, and min(1, m) is m only when m < 1.
#pragma once

namespace pigmora {

// `static`: each translation unit keeps its own copy, so the vectorised kernels, compiled once
// per instruction set, never share one body with code built for the baseline.
static inline float ClampToUnit(float value) {
  const float raised = 0.0f < value ? value : 0.0f;
  return raised < 1.0f ? raised : 1.0f;
}

}  // namespace pigmora
