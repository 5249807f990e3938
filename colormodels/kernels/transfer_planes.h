// Internal, included only by the kernel sources: the transfer curves with a power branch, plane by
// plane, bit for bit the single-colour code's (colormodels/internal/srgb_transfer.h): the sRGB
// curve of RGBToXYZ and XYZToRGB, its signed extension, and the pure power 2.4 of Rec. 2020. The
// fast power of fast_pow.h settles the float of nearly every powered value; the rest are computed
// by the single-colour code itself.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "colormodels/color_constants.h"
#include "colormodels/internal/srgb_transfer.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/fast_pow.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

// A transfer step with a power branch, v > kThreshold ? AfterPower(Base(v)^kExponent) :
// LinearBranch(v), with kExponent a float near kP/kN (see FractionPower). The fast power takes
// the inputs of the power branch below kFastLimit, whose bases lie in its domain (checked below
// for each step, Base being increasing); its float is settled where its value rounds surely
// (about one value in 30,000 does not). The rest of the power branch is redone by Exact(v), the
// single-colour code's own evaluation. The test is made on the float input, in float lanes, once.
constexpr float kFastLimit = 4.0f;
constexpr float kLargestFast = std::bit_cast<float>(std::bit_cast<std::uint32_t>(kFastLimit) - 1);

// The smallest input the fast power takes: the threshold, or a step's own kFastFloor where the
// power branch reaches below the domain (a pure power, powered from 0 up).
template <class Step>
constexpr float FastFloor() {
  if constexpr (requires { Step::kFastFloor; }) {
    return Step::kFastFloor;
  } else {
    return Step::kThreshold;
  }
}

template <class Step>
struct PowerStep {
  static_assert(Step::Base(FastFloor<Step>()) >= kPowDomainLow && Step::Base(kLargestFast) < kPowDomainHigh);
  static bool Powered(float v) { return v > Step::kThreshold; }
  static bool Fast(float v) { return Powered(v) && v >= FastFloor<Step>() && v < kFastLimit; }  // false for NaN
  // The input the fast power is given: v where it stands, otherwise 1, whose base (1 or above)
  // is inside the domain too; its result is then discarded.
  static float FastInput(float v) { return Fast(v) ? v : 1.0f; }
  static double Unrounded(float fastInput, float roughLog, float seed) {
    return Step::AfterPower(FractionPower<Step::kP, Step::kN>(Step::Base(fastInput), roughLog, seed, Step::kExponent));
  }
  static float Rounded(float v, double unrounded) {
    return Powered(v) ? static_cast<float>(unrounded) : Step::LinearBranch(v);
  }
  static bool Settled(float v, double unrounded) { return !Powered(v) || (Fast(v) && RoundsSurely(unrounded)); }
};

// The power is one long chain of dependent operations. Run as one loop, the processor's window
// holds too few of its elements to keep the vector units busy, so a plane goes through it in
// four short loops (log, seed, root, rounding), their results held in arrays within the block.
template <typename Step>
void TransferPlane(const float* in, float* out, std::size_t n) {
  using Power = PowerStep<Step>;
  float fastInputs[kBlock];
  float logs[kBlock];
  float seeds[kBlock];
  double unrounded[kBlock];
  unsigned unsettled[kBlock];
  for (std::size_t i = 0; i < n; ++i) {
    fastInputs[i] = Power::FastInput(in[i]);
    logs[i] = RoughLog(Step::RoughBase(fastInputs[i]));
  }
  for (std::size_t i = 0; i < n; ++i) seeds[i] = RoughInverseRoot<Step::kP, Step::kN>(logs[i]);
  for (std::size_t i = 0; i < n; ++i) unrounded[i] = Power::Unrounded(fastInputs[i], logs[i], seeds[i]);
  unsigned anyUnsettled = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto flag = static_cast<unsigned>(!Power::Settled(in[i], unrounded[i]));
    out[i] = Power::Rounded(in[i], unrounded[i]);
    unsettled[i] = flag;
    anyUnsettled |= flag;
  }
  if (anyUnsettled == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (unsettled[i] != 0) out[i] = Step::Exact(in[i]);
  }
}

template <typename Step>
void TransferPlanes(const Planes& in, Planes& out, std::size_t n) {
  TransferPlane<Step>(in.c0, out.c0, n);
  TransferPlane<Step>(in.c1, out.c1, n);
  TransferPlane<Step>(in.c2, out.c2, n);
}

// Linearise: c > 0.04045 ? ((c + 0.055)/1.055)^2.4 : c/12.92.
struct Linearise {
  static constexpr int kP = 12;
  static constexpr int kN = 5;
  static constexpr float kExponent = kGamma;
  static constexpr float kThreshold = kEncodedThreshold;
  // The base by the reciprocal: within 2^-52 of the single-colour code's quotient, which moves
  // the power by under 2^-50, far inside RoundsSurely's margin.
  static constexpr double Base(float channel) { return (D(channel) + D(kTransferOffset)) * (1.0 / D(kTransferScale)); }
  // The base in float lanes for the rough log: three roundings of 2^-24 put it within a relative
  // 1.8e-7 of Base, which moves the log by as much and the seed's exponent by 0.6 times that
  // (1.1e-7), its relative error staying far below the 2^-17 (7.6e-6) FractionPower assumes.
  static float RoughBase(float channel) { return (channel + kTransferOffset) * (1.0f / kTransferScale); }
  static double AfterPower(double power) { return power; }
  // The toe is one division of two floats, so the float division gives the bits of the double
  // one rounded to float (53 >= 2 * 24 + 2) at a fraction of the cost of a double division.
  static float LinearBranch(float channel) { return channel / kToeSlope; }
  static float Exact(float channel) { return LineariseSRGB(channel); }
};

// Encode: v > 0.0031308 ? 1.055 v^(1/2.4) - 0.055 : 12.92 v. The step after the power is
// monotonic, so settling its result settles the whole branch.
struct Encode {
  static constexpr int kP = 5;
  static constexpr int kN = 12;
  static constexpr float kExponent = kInverseGamma;
  static constexpr float kThreshold = kLinearThreshold;
  static constexpr double Base(float value) { return value; }
  static float RoughBase(float value) { return value; }
  static double AfterPower(double power) {
    return MulAddRoundedOnceOrTwice(D(kTransferScale), power, -D(kTransferOffset));
  }
  static float LinearBranch(float value) { return kToeSlope * value; }  // one float multiplication
  static float Exact(float value) { return EncodeSRGB(value); }
};


// |v| ^ 2.4 for |v| > 0 (the magnitude of DecodeGamma24Signed): 0 and NaN are their own results.
// The fast power starts at 2^-9; below it std::pow serves.
struct Gamma24Decode {
  static constexpr int kP = 12;
  static constexpr int kN = 5;
  static constexpr float kExponent = kGamma;
  static constexpr float kThreshold = 0.0f;
  static constexpr float kFastFloor = static_cast<float>(kPowDomainLow);
  static constexpr double Base(float value) { return value; }
  static float RoughBase(float value) { return value; }
  static double AfterPower(double power) { return power; }
  static float LinearBranch(float value) { return value; }
  static float Exact(float value) { return static_cast<float>(std::pow(D(value), D(kGamma))); }
};

// |v| ^ (1/2.4), alike (the magnitude of EncodeGamma24Signed).
struct Gamma24Encode {
  static constexpr int kP = 5;
  static constexpr int kN = 12;
  static constexpr float kExponent = kInverseGamma;
  static constexpr float kThreshold = 0.0f;
  static constexpr float kFastFloor = static_cast<float>(kPowDomainLow);
  static constexpr double Base(float value) { return value; }
  static float RoughBase(float value) { return value; }
  static double AfterPower(double power) { return power; }
  static float LinearBranch(float value) { return value; }
  static float Exact(float value) { return static_cast<float>(std::pow(D(value), D(kInverseGamma))); }
};

// A curve mirrored below -kMirror, c < -kMirror ? -f(-c) : f(c), as LineariseSRGBSigned and
// EncodeSRGBSigned are: f takes the magnitudes of the mirrored values, and their results are
// negated.
template <typename Step>
void MirroredTransferPlane(const float* in, float* out, std::size_t n, float mirror) {
  float magnitudes[kBlock];
  for (std::size_t i = 0; i < n; ++i) magnitudes[i] = in[i] < -mirror ? -in[i] : in[i];
  TransferPlane<Step>(magnitudes, out, n);
  for (std::size_t i = 0; i < n; ++i) out[i] = in[i] < -mirror ? -out[i] : out[i];
}

// The signed sRGB curves over three planes.
inline void LineariseSignedPlanes(const Planes& in, Planes& out, std::size_t n) {
  MirroredTransferPlane<Linearise>(in.c0, out.c0, n, kEncodedThreshold);
  MirroredTransferPlane<Linearise>(in.c1, out.c1, n, kEncodedThreshold);
  MirroredTransferPlane<Linearise>(in.c2, out.c2, n, kEncodedThreshold);
}
inline void EncodeSignedPlanes(const Planes& in, Planes& out, std::size_t n) {
  MirroredTransferPlane<Encode>(in.c0, out.c0, n, kLinearThreshold);
  MirroredTransferPlane<Encode>(in.c1, out.c1, n, kLinearThreshold);
  MirroredTransferPlane<Encode>(in.c2, out.c2, n, kLinearThreshold);
}

// A pure power with the sign kept, copysign(f(|v|), v), as DecodeGamma24Signed and
// EncodeGamma24Signed are.
template <typename Step>
void SignedPowerPlane(const float* in, float* out, std::size_t n) {
  float magnitudes[kBlock] = {};  // zeroed: GCC cannot see that TransferPlane reads only the first n
  for (std::size_t i = 0; i < n; ++i) magnitudes[i] = std::fabs(in[i]);
  TransferPlane<Step>(magnitudes, out, n);
  for (std::size_t i = 0; i < n; ++i) out[i] = std::copysign(out[i], in[i]);
}
template <typename Step>
void SignedPowerPlanes(const Planes& in, Planes& out, std::size_t n) {
  SignedPowerPlane<Step>(in.c0, out.c0, n);
  SignedPowerPlane<Step>(in.c1, out.c1, n);
  SignedPowerPlane<Step>(in.c2, out.c2, n);
}

// One transfer step over a whole channel, block by block (the plane functions are per block).
template <typename PlaneStep>
void ForEachChannelBlock(const float* in, float* out, std::size_t count, PlaneStep step) {
  for (std::size_t start = 0; start < count; start += kBlock) {
    step(in + start, out + start, BlockLength(start, count));
  }
}

}  // namespace
}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
