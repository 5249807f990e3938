// Levels correction. Every stored intermediate (the scaled curve input t, each curve result, the
// luminance L, the curved luminance L', the shift d = L' - L and each shifted channel) is a
// 32-bit float; each step is evaluated in double and rounded to float where it is assigned.
#include "corrector/colorcorrector.h"

#include <algorithm>

#include "colormodels/saturating_cast.h"

namespace pigmora {
namespace {

// One step of the arithmetic: evaluated in double, rounded to float where it is stored.
float Stored(double value) {
  return static_cast<float>(value);
}

// Channel 0..1 of the byte at `shift` in a packed value: byte / 255.
float ChannelOf(std::uint32_t argb, int shift) {
  return Stored(static_cast<double>((argb >> shift) & 0xFFu) / 255.0);
}

// Byte of a channel: channel * 255 in double, truncated toward zero. After CorrectColor the
// channel lies in [0, 1]; an overriding CorrectColor may leave anything, including NaN, so the
// conversion saturates and the byte is held to 0..255 instead of spilling into its neighbour.
std::uint32_t ByteOf(float channel) {
  const std::int32_t truncated = SaturatingTruncate(double{channel} * 255.0);
  return static_cast<std::uint32_t>(std::clamp(truncated, 0, 255));
}

// "Not >= 0" rather than "< 0" so that NaN is caught as well.
void ClampToUnit(float& channel) {
  if (!(channel >= 0.0f)) channel = 0.0f;
  if (channel > 1.0f) channel = 1.0f;
}

}  // namespace

void colorcorrector::CorrectPixmap(Pixmap& pixmap) {
  for (int x = 0; x < pixmap.Width(); ++x) {
    for (int y = 0; y < pixmap.Height(); ++y) {
      pixmap.WritePixel(x, y, CorrectPixel(pixmap.ReadPixel(x, y)));
    }
  }
}

Pixmap colorcorrector::GetCorrectedPixmap(const Pixmap& source) {
  Pixmap result(source.Width(), source.Height(), source.Format(), 4);
  for (int x = 0; x < source.Width(); ++x) {
    for (int y = 0; y < source.Height(); ++y) {
      result.WritePixel(x, y, CorrectPixel(source.ReadPixel(x, y)));
    }
  }
  return result;
}

std::uint32_t colorcorrector::CorrectPixel(std::uint32_t argb) {
  float red = ChannelOf(argb, 16);
  float green = ChannelOf(argb, 8);
  float blue = ChannelOf(argb, 0);
  CorrectColor(red, green, blue);
  return (argb & 0xFF000000u) | ByteOf(red) << 16 | ByteOf(green) << 8 | ByteOf(blue);
}

void colorcorrector::CorrectColor(float& red, float& green, float& blue) {
  HandleChannel(red, minr, midr, maxr);
  HandleChannel(green, ming, midg, maxg);
  HandleChannel(blue, minb, midb, maxb);

  const float luminance =
      Stored(double{red} * double{rconst} + double{green} * double{gconst} + double{blue} * double{bconst});
  float curved = luminance;
  HandleChannel(curved, minl, midl, maxl);
  // A NaN channel makes the luminance and the shift NaN; the clamp then turns every channel to 0.
  const float shift = Stored(double{curved} - double{luminance});
  red = Stored(double{red} + double{shift});
  green = Stored(double{green} + double{shift});
  blue = Stored(double{blue} + double{shift});

  ClampToUnit(red);
  ClampToUnit(green);
  ClampToUnit(blue);
}

void colorcorrector::HandleChannel(float& value, float min, float mid, float max) {
  // t is the position along the segment, 0..1 for inputs in range. It is stored as a float, so
  // a huge input overflows it to infinity. Inputs below 0 extend the lower segment and inputs
  // above 1 the upper one. NaN matches none of the three comparisons and stays as it is.
  if (value < 0.5f) {
    const float t = Stored(double{value} * 2.0);
    value = Stored(double{min} + double{t} * (double{mid} - double{min}));
  } else if (value > 0.5f) {
    const float t = Stored((double{value} - 0.5) * 2.0);
    value = Stored(double{mid} + double{t} * (double{max} - double{mid}));
  } else if (value == 0.5f) {
    value = mid;
  }
}

}  // namespace pigmora
