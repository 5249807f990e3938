// CMY, YIQ and YUV kernels: the same double expressions as print_video.cpp, one plane at a
// time. Matrix rows are summed left to right and rounded once, as there.
#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// A product of two floats is exact in double (24 + 24 bits fit in 53), so only the two additions
// and the final narrowing round. Regrouping the sum can change the last bit.
inline float Row(const float (&row)[3], float x, float y, float z) {
  return static_cast<float>(D(row[0]) * D(x) + D(row[1]) * D(y) + D(row[2]) * D(z));
}

inline void ComplementPlanes(const Planes& in, Planes& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out.c0[i] = 1.0f - in.c0[i];  // one float operation: exact stand-in for 1.0 - c in double
    out.c1[i] = 1.0f - in.c1[i];
    out.c2[i] = 1.0f - in.c2[i];
  }
}

inline void RGBToYIQPlanes(const Planes& rgb, Planes& yiq, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float r = rgb.c0[i];
    const float g = rgb.c1[i];
    const float b = rgb.c2[i];
    yiq.c0[i] = Row(kRGBToYIQ[0], r, g, b);
    yiq.c1[i] = Row(kRGBToYIQ[1], r, g, b);
    yiq.c2[i] = Row(kRGBToYIQ[2], r, g, b);
  }
}

inline void YIQToRGBPlanes(const Planes& yiq, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float y = yiq.c0[i];
    // The second channel of the colour, not an input buffer.
    const float in = yiq.c1[i];
    const float q = yiq.c2[i];
    rgb.c0[i] = Row(kYIQToRGB[0], y, in, q);
    rgb.c1[i] = Row(kYIQToRGB[1], y, in, q);
    rgb.c2[i] = Row(kYIQToRGB[2], y, in, q);
  }
}

inline void RGBToYUVPlanes(const Planes& rgb, Planes& yuv, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Both colour differences below use this rounded luma; keeping it in double would change their
    // last bits.
    const double y = Row(kRGBToYIQ[0], rgb.c0[i], rgb.c1[i], rgb.c2[i]);  // rounded to float
    // Stretches 0..1 to -1..1: a luma of 0.75 is stored as 0.5.
    yuv.c0[i] = static_cast<float>(2.0 * y - 1.0);
    // Weight first, then scale: folding the two constants into one factor could round differently.
    // Green enters only through y.
    yuv.c1[i] = static_cast<float>(D(kUWeight) * (D(rgb.c2[i]) - y) * D(kUScale));
    yuv.c2[i] = static_cast<float>(D(kVWeight) * (D(rgb.c0[i]) - y) * D(kVScale));
  }
}

inline void YUVToRGBPlanes(const Planes& yuv, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Undoes the stretch, 0.5 becoming (0.5 + 1) / 2 = 0.75, and rounds to float before the sums
    // use it.
    const double y = static_cast<float>((D(yuv.c0[i]) + 1.0) / 2.0);
    // Multiplying by a reciprocal instead could give different bits.
    const double u = yuv.c1[i] / kUScale;  // one float division each
    const double v = yuv.c2[i] / kVScale;
    rgb.c0[i] = static_cast<float>(y + D(kRedFromV) * v);
    // Only green depends on both differences, subtracted in this order.
    rgb.c1[i] = static_cast<float>(y - D(kGreenFromU) * u - D(kGreenFromV) * v);
    rgb.c2[i] = static_cast<float>(y + D(kBlueFromU) * u);
  }
}

}  // namespace

void RGBToCMY(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, ComplementPlanes);
}
void CMYToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, ComplementPlanes);
}
void RGBToYIQ(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToYIQPlanes);
}
void YIQToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, YIQToRGBPlanes);
}
void RGBToYUV(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToYUVPlanes);
}
// A NaN in u alone leaves red finite, yet ForEachBlock replaces all three channels with the
// reference's result.
void YUVToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, YUVToRGBPlanes);
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
