// Levels correction. The arithmetic lives in corrector/internal/levels_steps.h, shared with the
// fast path of the buffer operations (corrector/internal/fast_correction.h); here the steps are
// joined through the virtual operations, so that a derived corrector's overrides take part.
#include "corrector/colorcorrector.h"

#include "colormodels/internal/unit_byte.h"
#include "corrector/internal/fast_correction.h"
#include "corrector/internal/levels_steps.h"

namespace pigmora {
namespace {

// Channel 0..1 of the byte at `shift` in a packed value.
float ChannelOf(std::uint32_t argb, int shift) {
  return levels::ChannelOfByte((argb >> shift) & 0xFFu);
}

// Corrects every pixel of `source` into the same place in `target`, which has the same size and
// format and may show the same memory: a plain corrector through its tables, a derived one
// through CorrectPixel, column by column (x outer, y inner).
void CorrectInto(colorcorrector& corrector, ConstPixelView source, PixelView target) {
  if (const auto fast = FastCorrection::For(corrector, source.Format())) {
    fast->CorrectRows(source, target, 0, source.Height());
    return;
  }
  for (int x = 0; x < source.Width(); ++x) {
    for (int y = 0; y < source.Height(); ++y) target.WritePixel(x, y, corrector.CorrectPixel(source.ReadPixel(x, y)));
  }
}

}  // namespace

void colorcorrector::CorrectPixmap(Pixmap& pixmap) {
  CorrectPixels(pixmap.View());
}

void colorcorrector::CorrectPixels(PixelView pixels) {
  CorrectInto(*this, pixels, pixels);
}

Pixmap colorcorrector::GetCorrectedPixmap(const Pixmap& source) {
  Pixmap result = NewCorrectedBuffer(source);
  CorrectInto(*this, source.View(), result.View());
  return result;
}

std::uint32_t colorcorrector::CorrectPixel(std::uint32_t argb) {
  float red = ChannelOf(argb, 16);
  float green = ChannelOf(argb, 8);
  float blue = ChannelOf(argb, 0);
  CorrectColor(red, green, blue);
  // After CorrectColor each channel lies in [0, 1], but an overriding CorrectColor may leave
  // anything, NaN included: clamped again, each byte is what truncating channel * 255 and holding
  // it to 0..255 would give, and no channel spills into its neighbour.
  red = ClampToUnit(red);
  green = ClampToUnit(green);
  blue = ClampToUnit(blue);
  return (argb & 0xFF000000u) | ByteOfUnit(red) << 16 | ByteOfUnit(green) << 8 | ByteOfUnit(blue);
}

void colorcorrector::CorrectColor(float& red, float& green, float& blue) {
  HandleChannel(red, minr, midr, maxr);
  HandleChannel(green, ming, midg, maxg);
  HandleChannel(blue, minb, midb, maxb);
  levels::MoveByLuminance(red, green, blue, [this](float luminance) {
    HandleChannel(luminance, minl, midl, maxl);
    return luminance;
  });
}

void colorcorrector::HandleChannel(float& value, float min, float mid, float max) {
  value = levels::Curve(value, min, mid, max);
}

}  // namespace pigmora
