// A levels-style colour corrector: each of red, green and blue goes through a levels curve of
// its own, then the colour's luminance goes through a fourth curve and all three channels move
// by the change in luminance, and last each channel is clamped to [0, 1].
//
// A levels curve is two straight segments through (0, min), (0.5, mid) and (1, max), continued
// beyond 0 and 1 without clamping. With the default settings every curve is the identity, so a
// new corrector leaves every colour with channels in [0, 1] unchanged.
#pragma once

#include <cstdint>

#include "../colormodels/color_constants.h"
#include "../platform/pixmap.h"

namespace pigmora {

class colorcorrector {
 public:
  // Curve ends and middle for each channel: the result for inputs 0, 0.5 and 1. Set directly;
  // no relation between them is required (min > max inverts, mid outside [min, max] bends).
  float minr = 0, midr = 0.5f, maxr = 1;
  float ming = 0, midg = 0.5f, maxg = 1;
  float minb = 0, midb = 0.5f, maxb = 1;
  float minl = 0, midl = 0.5f, maxl = 1;  // luminance

  // Luminance weights of red, green and blue. As 32-bit floats they sum to slightly under 1.
  static constexpr float rconst = kLumaRed, gconst = kLumaGreen, bconst = kLumaBlue;

  virtual ~colorcorrector() = default;

  // The operations reach one another through virtual dispatch, so overriding one changes every
  // operation above it: the buffer operations call CorrectPixel, which calls CorrectColor, which
  // calls HandleChannel four times. A plain colorcorrector, whose operations are all its own,
  // corrects buffers without that chain, from a table per channel, to the same bytes without a
  // virtual call per pixel and channel; parallel/corrector.h splits that over every core.

  // Corrects every pixel of `pixmap` in place, column by column (x outer, y inner).
  virtual void CorrectPixmap(Pixmap& pixmap);
  // A new buffer of the source's width, height and format, rows aligned to 4 bytes, holding the
  // corrected pixels; row padding is left as created. The source is unchanged.
  virtual Pixmap GetCorrectedPixmap(const Pixmap& source);
  // Corrects a packed ARGB value; alpha passes through unchanged.
  virtual std::uint32_t CorrectPixel(std::uint32_t argb);
  // Corrects one colour in place; afterwards each channel lies in [0, 1] (NaN becomes 0).
  virtual void CorrectColor(float& red, float& green, float& blue);
  // Replaces `value` by its image under the levels curve (min, mid, max). Nothing is clamped and
  // NaN stays NaN. Reads no field of the corrector.
  virtual void HandleChannel(float& value, float min, float mid, float max);
};

}  // namespace pigmora
