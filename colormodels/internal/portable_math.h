// Internal: sine and cosine of degrees, the hue angle of a vector in degrees and the exponential,
// evaluated from +, -, *, / and square roots alone, with selects in place of branches.
//
// Why not <cmath>: the C libraries of x86-64, aarch64 and WebAssembly may differ in the last bit
// of sin, cos, atan2 and exp, and the colour differences that use them promise the same bits on
// every platform. IEEE 754 rounds each basic operation and the square root correctly, and the
// build never contracts a multiply and an add, so these give the same bits everywhere. The
// same source compiles as vector code in the kernels, where each lane takes the steps a lane of
// the scalar code takes.
//
// Accuracy: within a few units in the last place of a double over the ranges used (angles of a
// few turns, exponents down to -700), far below the float rounding of every result built from
// them. They are not correctly rounded; the point is that they are the same everywhere.
//
// Everything is internal to each translation unit that includes this header, so a copy compiled
// with wider instructions for a kernel can never stand in for the plain one.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace pigmora::portable_math {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;
constexpr double kRadiansPerDegree = 0.017453292519943295769237;

// Adding it rounds a double of magnitude below 2^51 to an integer (ties to even), which the low
// bits of the sum then hold in two's complement.
constexpr double kRoundingShift = 0x1.8p52;

// 1/n!, the Taylor coefficients of the series below, folded at compile time.
consteval double InverseFactorial(int n) {
  double product = 1.0;
  for (int k = 2; k <= n; ++k) product *= k;
  return 1.0 / product;
}

// sin t for |t| <= pi/4 (radians): the Taylor series to t^17, whose remainder is below 1e-19 t.
[[gnu::always_inline]] inline double SinNearZero(double t) {
  const double t2 = t * t;
  double series = InverseFactorial(17);
  series = series * t2 - InverseFactorial(15);
  series = series * t2 + InverseFactorial(13);
  series = series * t2 - InverseFactorial(11);
  series = series * t2 + InverseFactorial(9);
  series = series * t2 - InverseFactorial(7);
  series = series * t2 + InverseFactorial(5);
  series = series * t2 - InverseFactorial(3);
  return t + t * (t2 * series);
}

// cos t for |t| <= pi/4: the Taylor series to t^18, remainder below 1e-20.
[[gnu::always_inline]] inline double CosNearZero(double t) {
  const double t2 = t * t;
  double series = -InverseFactorial(18);
  series = series * t2 + InverseFactorial(16);
  series = series * t2 - InverseFactorial(14);
  series = series * t2 + InverseFactorial(12);
  series = series * t2 - InverseFactorial(10);
  series = series * t2 + InverseFactorial(8);
  series = series * t2 - InverseFactorial(6);
  series = series * t2 + InverseFactorial(4);
  series = series * t2 - InverseFactorial(2);
  return 1.0 + t2 * series;
}

// The quarter turn q nearest to `degrees` / 90 and what is left over: degrees = 90 q + rest, |rest|
// <= 45 give or take a rounding, the subtraction exact for |degrees| < 2^52. Returns q mod 4
// (0..3), taken from the low bits of the rounded sum, so no conversion of a float to an integer is
// needed.
[[gnu::always_inline]] inline std::uint64_t QuarterTurns(double degrees, double& rest) {
  // The quotient need not be rounded correctly, only the same everywhere: a multiplication is
  // cheaper than a division, and the rest is exact whichever whole q it gives.
  const double shifted = degrees * (1.0 / 90.0) + kRoundingShift;
  const double quarters = shifted - kRoundingShift;
  rest = degrees - quarters * 90.0;
  return std::bit_cast<std::uint64_t>(shifted) & 3u;
}

// sin and cos of an angle in degrees at once. The sine is exactly odd (sin(-x) is -sin(x) bit
// for bit) and the cosine exactly even: the reduction and the series are symmetric.
struct SineAndCosine {
  double sine;
  double cosine;
};

[[gnu::always_inline]] inline SineAndCosine SinCosDegrees(double degrees) {
  double rest = 0.0;
  const std::uint64_t quadrant = QuarterTurns(degrees, rest);
  const double t = rest * kRadiansPerDegree;
  const double sine = SinNearZero(t);
  const double cosine = CosNearZero(t);
  const double sineValue = (quadrant & 1u) != 0 ? cosine : sine;
  const double cosineValue = (quadrant & 1u) != 0 ? sine : cosine;
  return {(quadrant & 2u) != 0 ? -sineValue : sineValue, ((quadrant + 1u) & 2u) != 0 ? -cosineValue : cosineValue};
}

[[gnu::always_inline]] inline double SinDegrees(double degrees) {
  return SinCosDegrees(degrees).sine;
}

[[gnu::always_inline]] inline double CosDegrees(double degrees) {
  return SinCosDegrees(degrees).cosine;
}

// atan u for |u| <= tan(pi/16) < 0.2 (radians): the series to u^27, remainder below 1e-19 u.
[[gnu::always_inline]] inline double AtanNearZero(double u) {
  const double u2 = u * u;
  double series = -1.0 / 27.0;
  series = series * u2 + 1.0 / 25.0;
  series = series * u2 - 1.0 / 23.0;
  series = series * u2 + 1.0 / 21.0;
  series = series * u2 - 1.0 / 19.0;
  series = series * u2 + 1.0 / 17.0;
  series = series * u2 - 1.0 / 15.0;
  series = series * u2 + 1.0 / 13.0;
  series = series * u2 - 1.0 / 11.0;
  series = series * u2 + 1.0 / 9.0;
  series = series * u2 - 1.0 / 7.0;
  series = series * u2 + 1.0 / 5.0;
  series = series * u2 - 1.0 / 3.0;
  return u + u * (u2 * series);
}

// atan(small / large) in degrees for 0 <= small <= large, 0 when both are 0: with t = small /
// large, atan t = atan c + atan((t - c)/(1 + t c)) about the nearest of c = tan 0, tan(pi/8),
// tan(pi/4), which leaves an argument below tan(pi/16) for the series. The argument is taken as
// (small - c large)/(large + c small), one division for the whole angle.
[[gnu::always_inline]] inline double AtanRatioDegrees(double small, double large) {
  constexpr double kTanPiOver16 = 0.19891236737965800691;
  constexpr double kTan3PiOver16 = 0.66817863791929891999;
  constexpr double kTanPiOver8 = 0.41421356237309504880;
  const bool beyondFirst = small > kTanPiOver16 * large;
  const bool beyondSecond = small > kTan3PiOver16 * large;
  const double centre = beyondSecond ? 1.0 : (beyondFirst ? kTanPiOver8 : 0.0);
  const double base = beyondSecond ? 45.0 : (beyondFirst ? 22.5 : 0.0);
  const double denominator = large + centre * small;
  return base + kDegreesPerRadian * AtanNearZero((small - centre * large) / (denominator > 0.0 ? denominator : 1.0));
}

// The hue angle of the vector (x, y) in degrees, in [0, 360]: the direction of atan2(y, x) taken
// counterclockwise from the positive x axis, 0 for the zero vector (of either sign). A vector
// just below the axis may give 360 itself, where the exact angle rounds up to it.
[[gnu::always_inline]] inline double HueDegrees(double x, double y) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool steep = ay > ax;
  const double small = steep ? ax : ay;
  const double large = steep ? ay : ax;
  double angle = AtanRatioDegrees(small, large);
  angle = steep ? 90.0 - angle : angle;
  angle = x < 0.0 ? 180.0 - angle : angle;
  return y < 0.0 ? 360.0 - angle : angle;
}

// e^x for x in [-700, 700] (NaN gives NaN): x = k ln 2 + r with |r| <= ln 2 / 2, ln 2 in two
// parts so that k ln 2 is exact in the first, the Taylor series of e^r to r^13 (remainder below
// 5e-18), and 2^k put straight into an exponent field.
[[gnu::always_inline]] inline double Exp(double x) {
  constexpr double kLog2E = 1.44269504088896338700;
  constexpr double kLn2High = 6.93147180369123816490e-01;  // ln 2 with its low 32 bits clear
  constexpr double kLn2Low = 1.90821492927058770002e-10;   // ln 2 - kLn2High
  const double shifted = x * kLog2E + kRoundingShift;
  const double k = shifted - kRoundingShift;
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double series = InverseFactorial(13);
  series = series * r + InverseFactorial(12);
  series = series * r + InverseFactorial(11);
  series = series * r + InverseFactorial(10);
  series = series * r + InverseFactorial(9);
  series = series * r + InverseFactorial(8);
  series = series * r + InverseFactorial(7);
  series = series * r + InverseFactorial(6);
  series = series * r + InverseFactorial(5);
  series = series * r + InverseFactorial(4);
  series = series * r + InverseFactorial(3);
  series = series * r + InverseFactorial(2);
  series = series * r + InverseFactorial(1);
  series = series * r + InverseFactorial(0);
  const std::uint64_t kBits = std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(kRoundingShift);
  return series * std::bit_cast<double>((kBits + 1023u) << 52);
}

}  // namespace
}  // namespace pigmora::portable_math
