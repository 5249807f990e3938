// The library's own roots, hue and cosine and sine (colormodels/internal/exact_steps.h) against the
// C library's (in long double where the exponent is a fraction a double cannot hold), over random
// doubles of every magnitude the conversions produce: the roots within 4 units in the last place
// of a double, the powers within 8, the angles within 2^-50, and the special values.
#include "colormodels/internal/exact_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace pigmora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// |a - b| in units in the last place of b (rounded to double).
double DoubleUlps(double a, long double b) {
  const auto rounded = static_cast<double>(b);
  return static_cast<double>(std::fabs(a - b)) / (std::nextafter(std::fabs(rounded), kInf) - std::fabs(rounded));
}

// Whether the C library's long double roots and powers can serve as the reference for bounds of a
// few double ulps. WebAssembly's cannot: against it the same steps, bit for bit those of x86-64
// and aarch64 (only +, -, *, / and IEEE doubles), measure 18 and 37 ulps where glibc's long double
// measures them within 4 and 8. There the bounds are left to the other platforms' runs.
constexpr bool kLongDoubleIsAReference =
#if defined(__EMSCRIPTEN__)
    false;
#else
    true;
#endif

template <int n>
double RootOf(double x) {
  return Root<n>(x);
}

TEST(Root, WithinFourUlpsFromTinyToHuge) {
  if (!kLongDoubleIsAReference) GTEST_SKIP() << "the C library's long double roots are no wider than a double";
  std::mt19937_64 engine(3u);
  std::uniform_real_distribution<double> exponent(-200.0, 200.0);  // the domain the callers keep to
  double worst[3] = {0, 0, 0};
  for (int i = 0; i < 200000; ++i) {
    const double x = std::exp2(exponent(engine)) * (i % 2 == 0 ? 1 : -1);
    const long double magnitude = std::fabs(static_cast<long double>(x));
    worst[0] = std::max(worst[0], DoubleUlps(RootOf<3>(x), std::cbrt(static_cast<long double>(x))));
    worst[1] = std::max(worst[1], DoubleUlps(RootOf<4>(std::fabs(x)), std::pow(magnitude, 0.25L)));
    worst[2] = std::max(worst[2], DoubleUlps(RootOf<5>(std::fabs(x)), std::pow(magnitude, 0.2L)));
  }
  for (const double ulps : worst) EXPECT_LE(ulps, 4.0);
}

TEST(Root, SpecialValuesAreTheirOwnRoots) {
  EXPECT_EQ(RootOf<3>(0.0), 0.0);
  EXPECT_TRUE(std::signbit(RootOf<3>(-0.0)));
  EXPECT_EQ(RootOf<3>(kInf), kInf);
  EXPECT_EQ(RootOf<3>(-kInf), -kInf);
  EXPECT_EQ(RootOf<3>(-8.0), -2.0);
  EXPECT_TRUE(std::isnan(RootOf<3>(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Powers, TwelveFifthsAndFiveTwelfthsWithinEightUlps) {
  if (!kLongDoubleIsAReference) GTEST_SKIP() << "the C library's long double powers are no wider than a double";
  std::mt19937_64 engine(4u);
  std::uniform_real_distribution<double> exponent(-150.0, 130.0);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::exp2(exponent(engine));
    const auto wide = static_cast<long double>(x);
    ASSERT_LE(DoubleUlps(PowerTwelveFifths(x), std::pow(wide, 12.0L / 5)), 8.0) << x;
    ASSERT_LE(DoubleUlps(PowerFiveTwelfths(x), std::pow(wide, 5.0L / 12)), 8.0) << x;
  }
}

TEST(HueTurns, WithinTwoToTheMinusFiftyOfAtan2) {
  std::mt19937_64 engine(5u);
  std::uniform_real_distribution<double> component(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-60.0, 60.0);
  for (int i = 0; i < 200000; ++i) {
    const double a = component(engine) * std::exp2(exponent(engine));
    const double b = component(engine) * std::exp2(exponent(engine));
    double expected = std::atan2(b, a) / (2 * std::numbers::pi);
    if (expected < 0) expected += 1;
    const double error = std::fabs(HueTurns(a, b) - expected);
    ASSERT_LE(std::min(error, 1 - error), 0x1p-50) << a << ", " << b;
  }
}

TEST(CosSinOfTurns, WithinTwoToTheMinusFiftyOfCosAndSin) {
  std::mt19937_64 engine(6u);
  std::uniform_real_distribution<double> turns(-3.0, 4.0);
  for (int i = 0; i < 200000; ++i) {
    const double h = turns(engine);
    const double angle = 2 * std::numbers::pi * (h - std::floor(h));
    const CosineSine<double> result = CosSinOfTurns(h);
    ASSERT_LE(std::fabs(result.cosine - std::cos(angle)), 0x1p-50) << h;
    ASSERT_LE(std::fabs(result.sine - std::sin(angle)), 0x1p-50) << h;
  }
  // Quarter turns exactly, at any distance.
  EXPECT_EQ(CosSinOfTurns(0.25).cosine, 0.0);
  EXPECT_EQ(CosSinOfTurns(-0.5).cosine, -1.0);
  EXPECT_EQ(CosSinOfTurns(0x1p40 + 0.75).sine, -1.0);
  EXPECT_EQ(CosSinOfTurns(1e30).cosine, 1.0);
}

}  // namespace
}  // namespace pigmora
