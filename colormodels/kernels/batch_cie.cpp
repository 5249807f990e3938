// CIE XYZ and L*a*b* kernels: the single-colour steps of cie.cpp plane by plane. The matrices
// and the cube of LabToXYZ are the same double expressions; the powers come from fast_pow.h,
// and a value whose float rounding the fast power cannot settle is recomputed with std::pow
// exactly as the single-colour code computes it.
#include <bit>
#include <cmath>
#include <cstdint>

#include "colormodels/color_constants.h"
#include "colormodels/kernels/block.h"
#include "colormodels/kernels/fast_pow.h"
#include "colormodels/kernels/kernels.h"

namespace pigmora::colormodels_kernels::PIGMORA_ISA {
namespace {

inline double Row(const float (&row)[3], float x, float y, float z) {
  return D(row[0]) * D(x) + D(row[1]) * D(y) + D(row[2]) * D(z);
}

// dividend / divisor in double, the correctly rounded quotient the single-colour code's division
// gives, for a constant divisor, without a division where the instruction set fuses a multiply
// and an add (a vector division takes the divider several cycles per register):
//   q  = dividend * r, with r = 1/divisor rounded to double (relative error below 2^-53), is
//        within one unit in the last place of the quotient;
//   q' = q + (dividend - q divisor) r, the remainder exact in one fused step (for a quotient
//        within one unit, dividend - q divisor is a double), rounded once. It is written
//        q + (q divisor - dividend) (-r): for a zero dividend the product is then -0, and
//        q + -0 is q, so a zero keeps its sign as in -0 / d. (Negating the computed excess
//        instead lets the compiler fold the negation into the fused step, which loses it.)
// Markstein's theorem: with r the rounded reciprocal and q within one unit in the last place,
// q' is the correctly rounded quotient, for every divisor but those whose significand is all
// ones (none here: 116, 500, 200, 100, 7.787, 95.047 and 108.883). The remainder stays exact
// because no value here comes near the smallest doubles (the dividends are sums and products of
// floats, the divisors of order 1 to 500). An infinite or NaN dividend gives NaN, which the block
// driver sends to the single-colour code (RedoNaNColors), as it does every NaN result.
// AVX-512 divides eight doubles per register and keeps its division: the multiply pays where the
// register holds four.
template <class Divisor>
inline double Quotient(double dividend) {
#if defined(__FMA__) && !defined(__AVX512F__)
  constexpr double kReciprocal = 1.0 / Divisor::kValue;
  const double q = dividend * kReciprocal;
  const double excess = std::fma(q, Divisor::kValue, -dividend);  // minus the remainder
  return std::fma(excess, -kReciprocal, q);
#else
  return dividend / Divisor::kValue;
#endif
}

// The constant divisors, each the double of the value the single-colour code divides by.
struct By116 {
  static constexpr double kValue = 116.0;
};
struct By500 {
  static constexpr double kValue = 500.0;
};
struct By200 {
  static constexpr double kValue = 200.0;
};
struct By100 {
  static constexpr double kValue = 100.0;
};
struct ByLabSlope {
  static constexpr double kValue = kLabSlope;
};
struct ByWhiteX {
  static constexpr double kValue = kWhiteX;
};
struct ByWhiteY {
  static constexpr double kValue = kWhiteY;
};
struct ByWhiteZ {
  static constexpr double kValue = kWhiteZ;
};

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

// A transfer step with a power branch, v > kThreshold ? AfterPower(Base(v)^kExponent) :
// LinearBranch(v), with kExponent a float near kP/kN (see FractionPower). The fast power takes
// the inputs of the power branch below kFastLimit, whose bases lie in its domain (checked below
// for each step, Base being increasing); its float is settled where its value rounds surely
// (about one value in 30,000 does not). The rest of the power branch is redone by Exact(v), the
// single-colour code's own evaluation. The test is made on the float input, in float lanes, once.
constexpr float kFastLimit = 4.0f;
constexpr float kLargestFast = std::bit_cast<float>(std::bit_cast<std::uint32_t>(kFastLimit) - 1);

template <class Step>
struct PowerStep {
  static_assert(Step::Base(Step::kThreshold) >= kPowDomainLow && Step::Base(kLargestFast) < kPowDomainHigh);
  static bool Powered(float v) { return v > Step::kThreshold; }
  static bool Fast(float v) { return Powered(v) && v < kFastLimit; }  // false for NaN
  // The input the fast power is given: v where it stands, otherwise 1, whose base (1 or above)
  // is inside the domain too; its result is then discarded.
  static float FastInput(float v) { return Fast(v) ? v : 1.0f; }
  static double Unrounded(float fastInput, float roughLog, float seed) {
    return Step::AfterPower(FractionPower<Step::kP, Step::kN>(Step::Base(fastInput), roughLog, seed, Step::kExponent));
  }
  static float Rounded(float v, double unrounded) {
    return Powered(v) ? static_cast<float>(unrounded) : Step::LinearBranch(v);
  }
  static bool Settled(float v, double unrounded) { return !Powered(v) || (v < kFastLimit && RoundsSurely(unrounded)); }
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
  static float Exact(float channel) { return ExactLinearised(channel); }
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
  static float Exact(float value) { return ExactEncoded(value); }
};

// f(t) = t > 0.008856 ? t^(1/3) : 7.787 t + 16/116.
struct LabF {
  static constexpr int kP = 1;
  static constexpr int kN = 3;
  static constexpr float kExponent = kOneThird;
  static constexpr float kThreshold = kLabThreshold;
  static constexpr double Base(float t) { return t; }
  static float RoughBase(float t) { return t; }
  static double AfterPower(double power) { return power; }
  static float LinearBranch(float t) { return static_cast<float>(D(kLabSlope) * D(t) + D(kLabOffset)); }
  static float Exact(float t) { return ExactLabF(t); }
};

void LinearisePlane(const float* encoded, float* linear, std::size_t n) {
  TransferPlane<Linearise>(encoded, linear, n);
}
void EncodePlane(const float* linear, float* encoded, std::size_t n) {
  TransferPlane<Encode>(linear, encoded, n);
}
void LabFPlane(const float* relative, float* f, std::size_t n) {
  TransferPlane<LabF>(relative, f, n);
}

void RGBToXYZPlanes(const Planes& rgb, Planes& xyz, std::size_t n) {
  Planes linear;
  TransferPlanes<Linearise>(rgb, linear, n);
  for (std::size_t i = 0; i < n; ++i) {
    const float red = static_cast<float>(D(linear.c0[i]) * 100.0);
    const float green = static_cast<float>(D(linear.c1[i]) * 100.0);
    const float blue = static_cast<float>(D(linear.c2[i]) * 100.0);
    xyz.c0[i] = static_cast<float>(Quotient<ByWhiteX>(Row(kRGBToXYZ[0], red, green, blue)));
    xyz.c1[i] = static_cast<float>(Quotient<ByWhiteY>(Row(kRGBToXYZ[1], red, green, blue)));
    xyz.c2[i] = static_cast<float>(Quotient<ByWhiteZ>(Row(kRGBToXYZ[2], red, green, blue)));
  }
}

void XYZToRGBPlanes(const Planes& xyz, Planes& rgb, std::size_t n) {
  Planes linear;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(Quotient<By100>(D(xyz.c0[i]) * D(kWhiteX)));
    const float y = static_cast<float>(Quotient<By100>(D(xyz.c1[i]) * D(kWhiteY)));
    const float z = static_cast<float>(Quotient<By100>(D(xyz.c2[i]) * D(kWhiteZ)));
    linear.c0[i] = static_cast<float>(Row(kXYZToRGB[0], x, y, z));
    linear.c1[i] = static_cast<float>(Row(kXYZToRGB[1], x, y, z));
    linear.c2[i] = static_cast<float>(Row(kXYZToRGB[2], x, y, z));
  }
  TransferPlanes<Encode>(linear, rgb, n);
}

void XYZToLabPlanes(const Planes& xyz, Planes& lab, std::size_t n) {
  Planes f;
  TransferPlanes<LabF>(xyz, f, n);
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
  const float linear = static_cast<float>(Quotient<ByLabSlope>(D(f) - D(kLabOffset)));
  return cube > D(kLabThreshold) ? static_cast<float>(cube) : linear;
}

void LabToXYZPlanes(const Planes& lab, Planes& xyz, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float fy = static_cast<float>(Quotient<By116>(D(lab.c0[i]) + 16.0));
    const float fx = static_cast<float>(Quotient<By500>(lab.c1[i]) + D(fy));
    const float fz = static_cast<float>(D(fy) - Quotient<By200>(lab.c2[i]));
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

void RGBToXYZ(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, RGBToXYZPlanes);
}

void XYZToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, XYZToRGBPlanes);
}

void XYZToLab(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, XYZToLabPlanes);
}

void LabToXYZ(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, LabToXYZPlanes);
}

void RGBToLab(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& rgb, Planes& lab, std::size_t n) {
    Planes xyz;
    RGBToXYZPlanes(rgb, xyz, n);
    XYZToLabPlanes(xyz, lab, n);
  });
}

void LabToRGB(const float* in, float* out, std::size_t count, SingleColor reference) {
  ForEachBlock(in, out, count, reference, [](const Planes& lab, Planes& rgb, std::size_t n) {
    Planes xyz;
    LabToXYZPlanes(lab, xyz, n);
    XYZToRGBPlanes(xyz, rgb, n);
  });
}

}  // namespace pigmora::colormodels_kernels::PIGMORA_ISA
