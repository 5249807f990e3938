#include "corrector/internal/fast_correction.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "corrector/internal/levels_steps.h"

namespace pigmora {
namespace {

constexpr int kByteValues = 256;

// Byte offsets of the channels within a pixel; alpha is -1 when the format drops it.
struct ChannelLayout {
  int red, green, blue, alpha;
};

// Where a three- or four-byte format keeps each channel, read off a probe pixel written through
// the buffer's own conversion, so that the two cannot disagree; nothing when a channel is not
// stored as a byte of its own or does not read back as written.
std::optional<ChannelLayout> ChannelLayoutOf(int format, int bytesPerPixel) {
  constexpr std::uint32_t kProbe = 0x04030201u;  // alpha 4, red 3, green 2, blue 1
  Pixmap probe(1, 1, format, 1);
  probe.WritePixel(0, 0, kProbe);
  const std::uint8_t* bytes = probe.Data();
  const auto offsetOf = [&](std::uint8_t value) {
    const std::uint8_t* found = std::find(bytes, bytes + bytesPerPixel, value);
    return found == bytes + bytesPerPixel ? -1 : static_cast<int>(found - bytes);
  };
  const bool keepsAlpha = bytesPerPixel == 4;
  const ChannelLayout layout{offsetOf(3), offsetOf(2), offsetOf(1), keepsAlpha ? offsetOf(4) : -1};
  const std::uint32_t readBack = keepsAlpha ? kProbe : 0xFF000000u | (kProbe & 0x00FFFFFFu);
  if (layout.red < 0 || layout.green < 0 || layout.blue < 0 || (keepsAlpha && layout.alpha < 0) ||
      probe.ReadPixel(0, 0) != readBack) {
    return std::nullopt;
  }
  return layout;
}

// The curve of byte / 255 for every byte.
void FillCurveTable(float (&table)[kByteValues], float min, float mid, float max) {
  for (std::uint32_t byte = 0; byte < kByteValues; ++byte) {
    table[byte] = levels::Curve(levels::ChannelOfByte(byte), min, mid, max);
  }
}

}  // namespace

std::optional<FastCorrection> FastCorrection::For(colorcorrector& corrector, int format,
                                                  corrector_kernels::RowKernel kernel) {
  if (typeid(corrector) != typeid(colorcorrector)) return std::nullopt;
  FastCorrection fast;
  fast.kernel_ = kernel;
  const int bytesPerPixel = BytesPerPixel(format);
  if (bytesPerPixel == 0) return fast;  // reads 0 and stores nothing: nothing to do

  if (bytesPerPixel == 1) {
    // The 256 possible pixels, corrected and stored as the plain loop does.
    Pixmap pixels(kByteValues, 1, format, 1);
    for (int x = 0; x < kByteValues; ++x) pixels.Data()[x] = static_cast<std::uint8_t>(x);
    for (int x = 0; x < kByteValues; ++x) pixels.WritePixel(x, 0, corrector.CorrectPixel(pixels.ReadPixel(x, 0)));
    std::copy_n(pixels.Data(), kByteValues, fast.correctedByte_.begin());
    fast.kind_ = Kind::kWholeByte;
    return fast;
  }

  const std::optional<ChannelLayout> layout = ChannelLayoutOf(format, bytesPerPixel);
  if (!layout) return std::nullopt;
  corrector_kernels::ChannelTables& tables = fast.channels_;
  FillCurveTable(tables.red, corrector.minr, corrector.midr, corrector.maxr);
  FillCurveTable(tables.green, corrector.ming, corrector.midg, corrector.maxg);
  FillCurveTable(tables.blue, corrector.minb, corrector.midb, corrector.maxb);
  tables.minl = corrector.minl, tables.midl = corrector.midl, tables.maxl = corrector.maxl;
  tables.bytesPerPixel = bytesPerPixel;
  tables.redAt = layout->red, tables.greenAt = layout->green, tables.blueAt = layout->blue;
  tables.alphaAt = layout->alpha;
  fast.kind_ = Kind::kChannels;
  return fast;
}

void FastCorrection::CorrectRows(ConstPixelView source, PixelView target, int begin, int end) const {
  const int width = source.Width();
  if (kind_ == Kind::kNothingStored || width == 0) return;
  for (int y = begin; y < end; ++y) {
    const std::uint8_t* in = source.Row(y);
    std::uint8_t* out = target.Row(y);
    if (kind_ == Kind::kWholeByte) {
      std::transform(in, in + width, out, [this](std::uint8_t byte) { return correctedByte_[byte]; });
    } else {
      kernel_(in, out, static_cast<std::size_t>(width), channels_);
    }
  }
}

Pixmap NewCorrectedBuffer(const Pixmap& source) {
  return Pixmap::ForOverwrite(source.Width(), source.Height(), source.Format(), 4);
}

}  // namespace pigmora
