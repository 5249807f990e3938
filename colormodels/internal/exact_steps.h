// Internal: the cube root, the hue angle and the cosine and sine of the OKLab, OKLCh and CIE LCh
// conversions, evaluated by the library itself with IEEE additions, multiplications, divisions
// and selects only, so that they give the same bits on every platform (the C library's cbrt,
// atan2, cos and sin differ in their last bits from one platform to another) and so that a vector
// kernel can repeat them lane by lane. Each is written once, for `Real` a double or a vector of
// doubles (GCC's vector types: a comparison gives a mask, and mask ? a : b selects by lane).
//
// Accuracy, each against the exact function: the roots within 4 units in the last place of a
// double, the hue and the cosine and sine within 2^-50 (absolute, in turns and in the unit), far
// below the float rounding of the results: a result differs from the float nearest to the exact
// value only where that value lies within about 2^-26 ulps of a midpoint between two floats.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pigmora {

// `static`, as ByteOfUnit is: each translation unit (and each instruction set's kernels) keeps its
// own copy.

// `value` in every lane of `Real`.
template <class Real>
static inline Real Fill(double value) {
  if constexpr (std::is_floating_point_v<Real>) {
    return value;
  } else {
    Real lanes;
    for (std::size_t i = 0; i < sizeof(Real) / sizeof(double); ++i) lanes[i] = value;
    return lanes;
  }
}

// One row of a matrix of doubles applied left to right: m0 x + m1 y + m2 z.
template <class Real>
static inline Real MatrixRow(const double (&row)[3], Real x, Real y, Real z) {
  return row[0] * x + row[1] * y + row[2] * z;
}

// The whole number nearest to `value`, ties to even (as the default rounding mode rounds): adding
// and taking away 1.5 * 2^52 rounds a double of magnitude below 2^51 to a whole number; larger
// doubles here are whole already (they are four times a float of 2^23 or more).
template <class Real>
static inline Real NearestWhole(Real value) {
  constexpr double kShift = 0x1.8p52;
  const Real rounded = (value + kShift) - kShift;
  const Real magnitude = value < 0.0 ? -value : value;
  return magnitude < 0x1p51 ? rounded : value;
}

// The n-th root of `magnitude` > 0 from a seed within 3.5 % of it: three steps of Halley's
// iteration, y <- y ((n-1) y^n + (n+1) x) / ((n+1) y^n + (n-1) x), each cubing the relative error
// about (n^2 - 1)/12 times: from 3.5e-2 to 1e-4, 2^-39, then the rounding of the step itself. (Two
// steps would leave 2^-39, which a difference of near terms, as in a channel near 0 after the
// matrix, can lift to a float ulp.)
template <int n, class Real>
static inline Real RefinedRoot(Real magnitude, Real seed) {
  const Real below = magnitude * static_cast<double>(n - 1);
  const Real above = magnitude * static_cast<double>(n + 1);
  Real root = seed;
  for (int step = 0; step < 3; ++step) {
    Real power = root;
    for (int i = 1; i < n; ++i) power = power * root;
    root = root * (power * static_cast<double>(n - 1) + above) / (power * static_cast<double>(n + 1) + below);
  }
  return root;
}

// The seeds' bit trick: a float's bits divided by n (in float, whose rounding moves the seed by
// under 2^-20) plus an offset give its n-th root within 3.5 %, for n = 3, 4 and 5.
template <int n>
inline constexpr std::int32_t kRootSeedOffset = n == 3   ? 709953109
                                                : n == 4 ? 798701056
                                                         : 851974348;

// The seed of every lane of a vector of doubles, defined by the kernels (kernels/double_lanes.h)
// with their vector types: the same operations as RootSeed's for a double, lane by lane.
template <int n, class Real>
static inline Real RootSeedOfLanes(Real magnitude);

// The seed of a magnitude in [2^-96, 2^96] (or a NaN, whose seed is discarded): the float of the
// magnitude, its bits as an integer, that integer in float times 1/n, truncated, plus the offset,
// read as a float.
template <int n, class Real>
static inline Real RootSeed(Real magnitude) {
  constexpr float kInverse = 1.0f / static_cast<float>(n);
  if constexpr (std::is_floating_point_v<Real>) {
    const auto bits = std::bit_cast<std::int32_t>(static_cast<float>(magnitude));
    const auto part = static_cast<std::int32_t>(static_cast<float>(bits) * kInverse);
    return std::bit_cast<float>(part + kRootSeedOffset<n>);
  } else {
    return RootSeedOfLanes<n>(magnitude);
  }
}

// The real n-th root of any double (negative for a negative value when n is odd; an even n takes
// magnitudes): the magnitude is scaled into that range by 2^(-40 n) or 2^(40 n) (exact), refined,
// scaled back and signed; zeros and infinities are their own roots and NaN stays NaN. Magnitudes
// from 2^-200 to 2^200 are served (every value here comes from floats through a few products).
template <int n, class Real>
static inline Real Root(Real value) {
  static_assert(!std::is_same_v<Real, float>, "the steps run in double");
  constexpr double kLarge = 0x1p96;
  constexpr double kSmall = 0x1p-96;
  const double down = std::ldexp(1.0, -40 * n);
  const double up = std::ldexp(1.0, 40 * n);
  const Real magnitude = value < 0.0 ? -value : value;
  const auto large = magnitude > kLarge;
  const auto small = magnitude < kSmall;
  const Real scaled = large ? magnitude * down : (small ? magnitude * up : magnitude);
  const Real refined = RefinedRoot<n>(scaled, RootSeed<n>(scaled));
  const Real root = large ? refined * 0x1p40 : (small ? refined * 0x1p-40 : refined);
  const Real signedRoot = value < 0.0 ? -root : root;
  return ((value == 0.0) | (magnitude > 0x1.fffffffffffffp1023)) ? value : signedRoot;
}

// x^(12/5) = x^2 (x^(1/5))^2 and x^(5/12) = (x x^(1/4))^(1/3), for x >= 0: the powers 2.4 and
// 1/2.4 of the sRGB and Rec. 2020 curves, within 8 ulps of a double.
template <class Real>
static inline Real PowerTwelveFifths(Real x) {
  const Real fifth = Root<5>(x);
  return (x * x) * (fifth * fifth);
}
template <class Real>
static inline Real PowerFiveTwelfths(Real x) {
  return Root<3>(x * Root<4>(x));
}

// tan(pi/8): above it the hue's ratio is reduced through atan(t) = pi/4 + atan((t - 1)/(t + 1)).
inline constexpr double kTanEighthOfPi = 0.41421356237309503;

// atan(u)/u/(2 pi) as a polynomial in u^2 for u^2 in [0, tan(pi/8)^2], by Chebyshev interpolation
// of degree 9: relative error below 3e-15.
inline constexpr double kAtanTurns[] = {
    0.15915494309189498,  -0.05305164769698227, 0.031830988565491075,  -0.022736416846273533, 0.017683754784660388,
    -0.01446596508998582, 0.012208173819853825, -0.010327657260292734, 0.00791219273810774,   -0.003917209900357471};

// The hue of (a, b) as a fraction of a turn counter-clockwise from +a, in [0, 1] (exactly 1 only
// when b is negative and the angle rounds away; the caller wraps it): the ratio of the smaller to
// the larger magnitude, reduced below tan(pi/8), its arctangent by the polynomial, then unfolded
// by octant. Infinite a and b give NaN, as does a zero (a, b), which the callers give hue 0.
template <class Real>
static inline Real HueTurns(Real a, Real b) {
  const Real across = a < 0.0 ? -a : a;
  const Real up = b < 0.0 ? -b : b;
  const auto steep = up > across;
  const Real ratio = (steep ? across : up) / (steep ? up : across);
  const auto reduced = ratio > kTanEighthOfPi;
  const Real u = reduced ? (ratio - 1.0) / (ratio + 1.0) : ratio;
  const Real square = u * u;
  constexpr std::size_t kTerms = sizeof kAtanTurns / sizeof kAtanTurns[0];
  Real series = Fill<Real>(kAtanTurns[kTerms - 1]);
  for (std::size_t i = kTerms - 1; i-- > 0;) series = series * square + kAtanTurns[i];
  const Real angle = u * series;
  const Real octant = reduced ? 0.125 + angle : angle;  // [0, 1/8]
  const Real quarter = steep ? 0.25 - octant : octant;  // [0, 1/4]
  const Real half = a < 0.0 ? 0.5 - quarter : quarter;  // [0, 1/2]
  return b < 0.0 ? 1.0 - half : half;
}

// Taylor coefficients of sin and cos to x^15 and x^16: on [-pi/4, pi/4] the terms left out are
// below 5e-17.
inline constexpr double kSine[] = {-0.16666666666666666,   0.008333333333333333,   -0.0001984126984126984,
                                   2.7557319223985893e-06, -2.505210838544172e-08, 1.6059043836821613e-10,
                                   -7.647163731819816e-13};
inline constexpr double kCosine[] = {-0.5,
                                     0.041666666666666664,
                                     -0.001388888888888889,
                                     2.48015873015873e-05,
                                     -2.755731922398589e-07,
                                     2.08767569878681e-09,
                                     -1.1470745597729725e-11,
                                     4.779477332387385e-14};
inline constexpr double kQuarterTurnRadians = 1.5707963267948966;

// cos and sin of `turns` of a full turn: the nearest quarter turn k is taken out exactly, the
// rest, at most an eighth of a turn, goes through the series, and k mod 4 picks and signs the two.
template <class Real>
struct CosineSine {
  Real cosine;
  Real sine;
};
template <class Real>
static inline CosineSine<Real> CosSinOfTurns(Real turns) {
  const Real quarters = turns * 4.0;
  const Real whole = NearestWhole(quarters);
  const Real theta = (quarters - whole) * kQuarterTurnRadians;
  const Real square = theta * theta;
  constexpr std::size_t kSineTerms = sizeof kSine / sizeof kSine[0];
  constexpr std::size_t kCosineTerms = sizeof kCosine / sizeof kCosine[0];
  Real sineSeries = Fill<Real>(kSine[kSineTerms - 1]);
  for (std::size_t i = kSineTerms - 1; i-- > 0;) sineSeries = sineSeries * square + kSine[i];
  Real cosineSeries = Fill<Real>(kCosine[kCosineTerms - 1]);
  for (std::size_t i = kCosineTerms - 1; i-- > 0;) cosineSeries = cosineSeries * square + kCosine[i];
  const Real sine = theta + theta * (square * sineSeries);
  const Real cosine = 1.0 + square * cosineSeries;
  // k mod 4 as -2 .. 2, -2 and 2 both the half turn.
  const Real turn = whole - 4.0 * NearestWhole(whole * 0.25);
  const auto half = turn * turn > 3.0;
  const auto odd = turn * turn == 1.0;
  const Real evenCosine = half ? -cosine : cosine;
  const Real evenSine = half ? -sine : sine;
  const Real oddCosine = turn > 0.0 ? -sine : sine;
  const Real oddSine = turn > 0.0 ? cosine : -cosine;
  return {odd ? oddCosine : evenCosine, odd ? oddSine : evenSine};
}

}  // namespace pigmora
