// CIE XYZ and L*a*b* kernels: the single-colour steps of cie.cpp plane by plane. The matrices
// and the cube of LabToXYZ are the same double expressions; the powers come from fast_pow.h,
// and a value whose float rounding the fast power cannot settle is recomputed with std::pow
// exactly as the single-colour code computes it.
#include <cmath>

#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/fast_pow.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::kernels::PIGMORA_ISA {
namespace {

inline double Row(const float (&row)[3], float x, float y, float z) {
  return D(row[0]) * D(x) + D(row[1]) * D(y) + D(row[2]) * D(z);
}

// The powered branches exactly as the single-colour code evaluates them, for the rare values
// the fast power leaves open.
float ExactLinearised(float channel) {
  return static_cast<float>(std::pow((D(channel) + D(kTransferOffset)) / D(kTransferScale), D(kGamma)));
}
float ExactEncoded(float linear) {
  return static_cast<float>(D(kTransferScale) * std::pow(D(linear), D(kInverseGamma)) - D(kTransferOffset));
}
float ExactLabF(float t) {
  return static_cast<float>(std::pow(D(t), D(kOneThird)));
}

// A transfer step with a power branch is a pair: fast(v, settled) gives the result and whether
// it is settled, exact(v) the single-colour code's own evaluation. The vector loops only note
// whether any value is unsettled (about one in 30,000); a block with one is scanned again, and
// its unsettled values are redone by exact(v).
// The flags are found again by a loop that vectorises like the first, so that one unsettled
// value costs the block a second vector pass rather than a scalar one.
template <typename Fast, typename Exact>
void RedoUnsettled(const float* in, float* out, std::size_t n, Fast fast, Exact exact) {
  unsigned unsettled[kBlock];
  for (std::size_t i = 0; i < n; ++i) {
    bool settled = true;
    fast(in[i], settled);
    unsettled[i] = static_cast<unsigned>(!settled);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (unsettled[i] != 0) out[i] = exact(in[i]);
  }
}

// One plane through a transfer step.
template <typename Fast, typename Exact>
void TransferPlane(const float* in, float* out, std::size_t n, Fast fast, Exact exact) {
  unsigned anyUnsettled = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool settled = true;
    out[i] = fast(in[i], settled);
    anyUnsettled |= static_cast<unsigned>(!settled);
  }
  if (anyUnsettled != 0) RedoUnsettled(in, out, n, fast, exact);
}

// All three planes of a block through a transfer step in one loop: the power is a long chain
// of dependent operations, and three independent chains per element keep the vector units busy
// where one would leave them waiting on each result.
template <typename Fast, typename Exact>
void TransferPlanes(const Planes& in, Planes& out, std::size_t n, Fast fast, Exact exact) {
  const float* in0 = in.c0;
  const float* in1 = in.c1;
  const float* in2 = in.c2;
  float* out0 = out.c0;
  float* out1 = out.c1;
  float* out2 = out.c2;
  unsigned anyUnsettled0 = 0;
  unsigned anyUnsettled1 = 0;
  unsigned anyUnsettled2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool settled0 = true;
    bool settled1 = true;
    bool settled2 = true;
    out0[i] = fast(in0[i], settled0);
    out1[i] = fast(in1[i], settled1);
    out2[i] = fast(in2[i], settled2);
    anyUnsettled0 |= static_cast<unsigned>(!settled0);
    anyUnsettled1 |= static_cast<unsigned>(!settled1);
    anyUnsettled2 |= static_cast<unsigned>(!settled2);
  }
  if ((anyUnsettled0 | anyUnsettled1 | anyUnsettled2) == 0) return;
  RedoUnsettled(in0, out0, n, fast, exact);
  RedoUnsettled(in1, out1, n, fast, exact);
  RedoUnsettled(in2, out2, n, fast, exact);
}

// Linearise: c > 0.04045 ? ((c + 0.055)/1.055)^2.4 : c/12.92.
constexpr auto kFastLinearise = [](float channel, bool& settled) {
  // The base by the reciprocal: within 2^-52 of the single-colour code's quotient, which moves
  // the power by under 2^-50, far inside RoundsSurely's margin.
  const double base = (D(channel) + D(kTransferOffset)) * (1.0 / D(kTransferScale));
  const bool inDomain = InPowDomain(base);
  const double domainBase = inDomain ? base : 1.0;
  const double power = FractionPower<12, 5>(domainBase, static_cast<float>(domainBase), kGamma);
  const bool powered = channel > kEncodedThreshold;
  settled = !powered || (inDomain && RoundsSurely(power));
  // The toe is one division of two floats, so the float division gives the bits of the double
  // one rounded to float (53 >= 2 * 24 + 2) at a fraction of the cost of a double division.
  return powered ? static_cast<float>(power) : channel / kToeSlope;
};

// Encode: v > 0.0031308 ? 1.055 v^(1/2.4) - 0.055 : 12.92 v. The step after the power is
// monotonic, so settling its result settles the whole branch.
constexpr auto kFastEncode = [](float value, bool& settled) {
  const bool inDomain = InPowDomain(D(value));
  const float domainValue = inDomain ? value : 1.0f;
  const double power = FractionPower<5, 12>(D(domainValue), domainValue, kInverseGamma);
  const double result = MulAdd(D(kTransferScale), power, -D(kTransferOffset));
  const bool powered = value > kLinearThreshold;
  settled = !powered || (inDomain && RoundsSurely(result));
  return powered ? static_cast<float>(result) : kToeSlope * value;  // the toe: one float multiplication
};

// f(t) = t > 0.008856 ? t^(1/3) : 7.787 t + 16/116.
constexpr auto kFastLabF = [](float t, bool& settled) {
  const bool inDomain = InPowDomain(D(t));
  const float domainT = inDomain ? t : 1.0f;
  const double power = FractionPower<1, 3>(D(domainT), domainT, kOneThird);
  const bool powered = t > kLabThreshold;
  settled = !powered || (inDomain && RoundsSurely(power));
  return powered ? static_cast<float>(power) : static_cast<float>(D(kLabSlope) * D(t) + D(kLabOffset));
};

void LinearisePlane(const float* encoded, float* linear, std::size_t n) {
  TransferPlane(encoded, linear, n, kFastLinearise, ExactLinearised);
}
void EncodePlane(const float* linear, float* encoded, std::size_t n) {
  TransferPlane(linear, encoded, n, kFastEncode, ExactEncoded);
}
void LabFPlane(const float* relative, float* f, std::size_t n) {
  TransferPlane(relative, f, n, kFastLabF, ExactLabF);
}

void RGBToXYZPlanes(const Planes& rgb, Planes& xyz, std::size_t n) {
  Planes linear;
  TransferPlanes(rgb, linear, n, kFastLinearise, ExactLinearised);
  for (std::size_t i = 0; i < n; ++i) {
    const float red = static_cast<float>(D(linear.c0[i]) * 100.0);
    const float green = static_cast<float>(D(linear.c1[i]) * 100.0);
    const float blue = static_cast<float>(D(linear.c2[i]) * 100.0);
    xyz.c0[i] = static_cast<float>(Row(kRGBToXYZ[0], red, green, blue) / D(kWhiteX));
    xyz.c1[i] = static_cast<float>(Row(kRGBToXYZ[1], red, green, blue) / D(kWhiteY));
    xyz.c2[i] = static_cast<float>(Row(kRGBToXYZ[2], red, green, blue) / D(kWhiteZ));
  }
}

void XYZToRGBPlanes(const Planes& xyz, Planes& rgb, std::size_t n) {
  Planes linear;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(D(xyz.c0[i]) * D(kWhiteX) / 100.0);
    const float y = static_cast<float>(D(xyz.c1[i]) * D(kWhiteY) / 100.0);
    const float z = static_cast<float>(D(xyz.c2[i]) * D(kWhiteZ) / 100.0);
    linear.c0[i] = static_cast<float>(Row(kXYZToRGB[0], x, y, z));
    linear.c1[i] = static_cast<float>(Row(kXYZToRGB[1], x, y, z));
    linear.c2[i] = static_cast<float>(Row(kXYZToRGB[2], x, y, z));
  }
  TransferPlanes(linear, rgb, n, kFastEncode, ExactEncoded);
}

void XYZToLabPlanes(const Planes& xyz, Planes& lab, std::size_t n) {
  Planes f;
  TransferPlanes(xyz, f, n, kFastLabF, ExactLabF);
  for (std::size_t i = 0; i < n; ++i) {
    const double fx = f.c0[i];
    const double fy = f.c1[i];
    const double fz = f.c2[i];
    lab.c0[i] = static_cast<float>(116.0 * fy - 16.0);
    lab.c1[i] = static_cast<float>(500.0 * (fx - fy));
    lab.c2[i] = static_cast<float>(200.0 * (fy - fz));
  }
}

// f^3 if f^3 > 0.008856, otherwise (f - 16/116)/7.787: no power function here.
inline float LabFInverse(float f) {
  const double cube = D(f) * D(f) * D(f);
  const float linear = static_cast<float>((D(f) - D(kLabOffset)) / D(kLabSlope));
  return cube > D(kLabThreshold) ? static_cast<float>(cube) : linear;
}

void LabToXYZPlanes(const Planes& lab, Planes& xyz, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float fy = static_cast<float>((D(lab.c0[i]) + 16.0) / 116.0);
    const float fx = static_cast<float>(D(lab.c1[i]) / 500.0 + D(fy));
    const float fz = static_cast<float>(D(fy) - D(lab.c2[i]) / 200.0);
    xyz.c0[i] = LabFInverse(fx);
    xyz.c1[i] = LabFInverse(fy);
    xyz.c2[i] = LabFInverse(fz);
  }
}

// One transfer step over a whole channel, block by block (the plane functions are per block).
template <typename PlaneStep>
void ForEachChannelBlock(const float* in, float* out, std::size_t count, PlaneStep step) {
  for (std::size_t start = 0; start < count; start += kBlock) {
    step(in + start, out + start, BlockLength(start, count));
  }
}

}  // namespace

void LineariseChannel(const float* in, float* out, std::size_t count) {
  ForEachChannelBlock(in, out, count, LinearisePlane);
}
void EncodeChannel(const float* in, float* out, std::size_t count) {
  ForEachChannelBlock(in, out, count, EncodePlane);
}
void LabFChannel(const float* in, float* out, std::size_t count) {
  ForEachChannelBlock(in, out, count, LabFPlane);
}

void RGBToXYZ(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, RGBToXYZPlanes);
}

void XYZToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, XYZToRGBPlanes);
}

void XYZToLab(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, XYZToLabPlanes);
}

void LabToXYZ(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, LabToXYZPlanes);
}

void RGBToLab(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& rgb, Planes& lab, std::size_t n) {
    Planes xyz;
    RGBToXYZPlanes(rgb, xyz, n);
    XYZToLabPlanes(xyz, lab, n);
  });
}

void LabToRGB(const float* in, float* out, std::size_t count, SingleColour reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& lab, Planes& rgb, std::size_t n) {
    Planes xyz;
    LabToXYZPlanes(lab, xyz, n);
    XYZToRGBPlanes(xyz, rgb, n);
  });
}

}  // namespace pigmora::kernels::PIGMORA_ISA
