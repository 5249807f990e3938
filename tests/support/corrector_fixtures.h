// What the corrector's tests, benchmark and fuzzer share: a corrector served by the plain loops,
// a corrector with every curve bent, and buffers of random bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "corrector/colorcorrector.h"
#include "platform/pixmap.h"

namespace pigmora::testing {

// Overrides nothing, but is not the base type: served by the plain loops through CorrectPixel.
class PlainLoopsCorrector : public colorcorrector {};

// Lifted blacks, a gamma-like middle and lowered whites per channel; a luminance curve that
// bends the other way, so that no channel takes a shortcut.
template <class Corrector = colorcorrector>
Corrector BentCorrector() {
  Corrector corrector;
  corrector.minr = 0.05f, corrector.midr = 0.6f, corrector.maxr = 0.95f;
  corrector.ming = 0.1f, corrector.midg = 0.45f, corrector.maxg = 1.0f;
  corrector.minb = 0.0f, corrector.midb = 0.55f, corrector.maxb = 0.9f;
  corrector.minl = 0.02f, corrector.midl = 0.4f, corrector.maxl = 0.98f;
  return corrector;
}

// Random bytes everywhere, row padding included.
inline Pixmap RandomPixmap(int width, int height, int format, int alignment, std::uint32_t seed) {
  Pixmap pixmap(width, height, format, alignment);
  std::mt19937 engine(seed);
  for (std::size_t i = 0; i < pixmap.Capacity(); ++i) pixmap.Data()[i] = static_cast<std::uint8_t>(engine());
  return pixmap;
}

}  // namespace pigmora::testing
