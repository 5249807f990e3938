// CMY, YIQ and YUV kernels: the same double expressions as print_video.cpp, one plane at a
// time. Matrix rows are summed left to right and rounded once, as there.
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::kernels::PIGMORA_KERNEL_ISA {
namespace {

constexpr float kUScale = 2.2935781f;
constexpr float kVScale = 1.6260163f;

inline float Row(float a, float b, float c, float x, float y, float z) {
  return static_cast<float>(D(a) * D(x) + D(b) * D(y) + D(c) * D(z));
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
    yiq.c0[i] = Row(0.299f, 0.587f, 0.114f, r, g, b);
    yiq.c1[i] = Row(0.595716f, -0.274453f, -0.321263f, r, g, b);
    yiq.c2[i] = Row(0.211456f, -0.522591f, 0.311135f, r, g, b);
  }
}

inline void YIQToRGBPlanes(const Planes& yiq, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float y = yiq.c0[i];
    const float in = yiq.c1[i];
    const float q = yiq.c2[i];
    rgb.c0[i] = Row(1.0f, 0.9563f, 0.6210f, y, in, q);
    rgb.c1[i] = Row(1.0f, -0.2721f, -0.6474f, y, in, q);
    rgb.c2[i] = Row(1.0f, -1.1070f, 1.7046f, y, in, q);
  }
}

inline void RGBToYUVPlanes(const Planes& rgb, Planes& yuv, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double y = Row(0.299f, 0.587f, 0.114f, rgb.c0[i], rgb.c1[i], rgb.c2[i]);  // rounded to float
    yuv.c0[i] = static_cast<float>(2.0 * y - 1.0);
    yuv.c1[i] = static_cast<float>(D(0.492f) * (D(rgb.c2[i]) - y) * D(kUScale));
    yuv.c2[i] = static_cast<float>(D(0.877f) * (D(rgb.c0[i]) - y) * D(kVScale));
  }
}

inline void YUVToRGBPlanes(const Planes& yuv, Planes& rgb, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double y = static_cast<float>((D(yuv.c0[i]) + 1.0) / 2.0);
    const double u = yuv.c1[i] / kUScale;  // one float division each
    const double v = yuv.c2[i] / kVScale;
    rgb.c0[i] = static_cast<float>(y + D(1.14f) * v);
    rgb.c1[i] = static_cast<float>(y - D(0.395f) * u - D(0.581f) * v);
    rgb.c2[i] = static_cast<float>(y + D(2.032f) * u);
  }
}

}  // namespace

void RGBToCMY(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, ComplementPlanes);
}
void CMYToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, ComplementPlanes);
}
void RGBToYIQ(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, RGBToYIQPlanes);
}
void YIQToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, YIQToRGBPlanes);
}
void RGBToYUV(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, RGBToYUVPlanes);
}
void YUVToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, YUVToRGBPlanes);
}

}  // namespace pigmora::kernels::PIGMORA_KERNEL_ISA
