/*
 * Checks UniformRandom for repeatability and for the limits of its two kinds of draw. Float draws
 * must stay below the upper end, while integer draws include both ends, and both accept their ends
 * in either order. Each test seeds its own generator, so its outcome is the same on every run,
 * including the statistical checks.
 */
#include "blobs/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

TEST(UniformRandom, SameSeedGivesSameDrawsAndOtherSeedsDiffer) {
  UniformRandom a(42), b(42), c(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const double fromA = a.FloatBetween(0, 1);
    EXPECT_EQ(fromA, b.FloatBetween(0, 1));
    differences += fromA != c.FloatBetween(0, 1);
  }
  EXPECT_GT(differences, 90);
}

// The draws of one seed are fixed on every compiler and machine: a seeded session replays alike
// in the native and the WebAssembly builds. A float draw takes two 32-bit steps, high word first.
TEST(UniformRandom, FixedSeedGivesThePinnedDraws) {
  UniformRandom floats(12345);
  for (const double expected :
       {0x1.13e97dfb29d2bp-1, 0x1.ea0a4ef3c3cf2p-2, 0x1.2e448b5078282p-2, 0x1.581d71a735dep-2}) {
    EXPECT_EQ(expected, floats.FloatBetween(0, 1));
  }
  // These draws run through the same steps as the floats above. The first, third, fifth and
  // seventh integers are the four floats scaled by a million: 0x1.13e97dfb29d2bp-1 is about
  // 0.538891, hence 538891. An integer draw therefore advances the generator by one step where a
  // float draw takes two, so changing either count breaks the replay of a seed.
  UniformRandom ints(12345);
  for (const std::int32_t expected : {538891, 581686, 478555, 941221, 295183, 117340, 336050, 802605}) {
    EXPECT_EQ(expected, ints.IntBetween(0, 1000000));
  }
}

TEST(UniformRandom, ReseedingRestartsTheSequence) {
  UniformRandom random(7);
  const std::int32_t first = random.IntBetween(0, 1000000);
  random.IntBetween(0, 1000000);
  random.Seed(7);
  EXPECT_EQ(first, random.IntBetween(0, 1000000));
}

struct FloatRange {
  const char* name;
  double a, b;
};

class FloatDrawTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(FloatDrawTest, StaysInTheHalfOpenRangeWhicheverOrderTheEndsCome) {
  const double a = GetParam().a, b = GetParam().b;
  const double lower = std::min(a, b), upper = std::max(a, b);
  UniformRandom random(1);
  // Each starts at the opposite end so that the draws pull it across the range.
  double smallest = upper, largest = lower;
  for (int i = 0; i < 20000; ++i) {
    const double value = random.FloatBetween(a, b);
    ASSERT_GE(value, lower);
    ASSERT_LT(value, upper);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  // The draws spread over the whole range, not a corner of it.
  EXPECT_LT(smallest, lower + (upper - lower) * 0.01);
  // For 0 to 1 the extremes must pass 0.01 and 0.99. A uniform source misses one of these
  // hundredths in all 20000 draws with a chance of 0.99^20000, practically zero.
  EXPECT_GT(largest, upper - (upper - lower) * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatDrawTest,
                         ::testing::Values(FloatRange{"ZeroToOne", 0, 1}, FloatRange{"OneToZero", 1, 0},
                                           FloatRange{"AroundZeroUpward", -0.2, 0.2},
                                           FloatRange{"AroundZeroDownward", 0.2, -0.2},
                                           FloatRange{"NarrowNearZero", 0.00025, 0.01},
                                           FloatRange{"UpToAHalf", 0.025, 0.5}),
                         testing::NameOfCase());

TEST(UniformRandom, FloatDrawWithEqualEndsGivesThatValue) {
  UniformRandom random(3);
  EXPECT_EQ(random.FloatBetween(0.5, 0.5), 0.5);
}

TEST(UniformRandom, FloatDrawNeverReachesTheUpperEndOfATinyRange) {
  // Scaling a unit draw close to 1 can round up onto the upper end; it must not be returned.
  UniformRandom random(5);
  // The two ends are neighbouring doubles with nothing between them, so lower is the only value
  // the half-open range allows.
  const double lower = 1.0, upper = std::nextafter(1.0, 2.0);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(random.FloatBetween(lower, upper), lower);
}

TEST(UniformRandom, IntDrawIncludesBothEndsAndIsUniform) {
  UniformRandom random(11);
  std::array<int, 4> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    // The ends are passed in reverse on purpose. The assertions on value also guard the index into
    // counts.
    const std::int32_t value = random.IntBetween(3, 0);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    ++counts[static_cast<std::size_t>(value)];
  }
  // Each of the four values is due 10000 times, give or take 1000. The standard deviation is about
  // 87, so only a real bias or a missing end fails.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 4.0, kDraws / 40.0);
}

TEST(UniformRandom, IntDrawHandlesDegenerateAndFullRanges) {
  UniformRandom random(13);
  EXPECT_EQ(random.IntBetween(5, 5), 5);
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    // This range holds 2^32 values, one more than 32 bits can count, so a size computed in 32 bits
    // would wrap to 0.
    const std::int32_t value = random.IntBetween(kMin, kMax);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

}  // namespace
}  // namespace pigmora
