// Internal: the buffer operations of a plain colorcorrector at full speed, byte for byte what
// the loops through CorrectPixel give.
//
// A channel's curve result depends only on its byte, so each of red, green and blue is looked up
// in a table over the 256 bytes; the luminance steps of corrector/internal/levels_steps.h then
// run in vector lanes, with the same roundings (corrector/kernels/correct_row.h). A one-byte format
// (grey, alpha) holds a whole pixel in its byte, so there a table of the 256 corrected bytes,
// made through CorrectPixel itself, does everything.
//
// Only the exact base type is served. A derived type may override any of the five operations,
// and is served through its overrides, in the documented order (x outer, y inner); the base type
// has no effect but on the pixels, so the order of its visit is not observable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "corrector/colorcorrector.h"
#include "corrector/kernels/correct_row.h"
#include "platform/pixel_view.h"
#include "platform/pixmap.h"

namespace pigmora {

class FastCorrection {
 public:
  // The fast path for `corrector`'s current settings on buffers of `format`, or nothing when
  // `corrector` is of a derived type, or the format does not keep each channel as a byte of its
  // own. `kernel` picks the instruction set (the tests try each).
  static std::optional<FastCorrection> For(colorcorrector& corrector, int format,
                                           corrector_kernels::RowKernel kernel = corrector_kernels::ActiveKernels());

  // Corrects rows [begin, end) of `source` into the same rows of `target`, which has the same
  // width and format and may show the same memory; each pixel as CorrectPixel and WritePixel
  // leave it, row padding untouched. Calls on different rows of one target may run at the same
  // time.
  void CorrectRows(ConstPixelView source, PixelView target, int begin, int end) const;

 private:
  enum class Kind { kNothingStored, kWholeByte, kChannels };
  FastCorrection() = default;

  Kind kind_ = Kind::kNothingStored;
  std::array<std::uint8_t, 256> correctedByte_{};  // kWholeByte
  corrector_kernels::ChannelTables channels_{};    // kChannels
  corrector_kernels::RowKernel kernel_ = nullptr;
};

// The buffer GetCorrectedPixmap fills: the source's width, height and format, rows aligned to 4
// bytes, the padding zero. Every pixel is written by the correction, on the fast path and the
// per-pixel one alike, so the pixels are not zeroed first.
Pixmap NewCorrectedBuffer(const Pixmap& source);

}  // namespace pigmora
