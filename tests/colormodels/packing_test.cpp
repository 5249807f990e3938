/*
 * Checks the conversions from float channels, nominally 0..1, to bytes and integers, which scale
 * by 255 and truncate, and the ones back, which divide by 255. The tests pin down how the integer
 * forms part ways outside that range: packing limits a channel to 0..1 first, the byte triple
 * keeps the low eight bits of the truncated product, and the integer forms return it whole,
 * saturating at the int32 limits. Results are compared for exact equality.
 */
#include "colormodels/packing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::kInf;
using testing::kNaN;
using testing::PrintTo;

struct PackCase {
  const char* name;
  ColorTriple rgb;
  // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is 0 whatever the
  // colour.
  std::uint32_t packed;
};

class RGBToPackedTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(RGBToPackedTest, PacksLimitedTruncatedChannelsWithAlphaZero) {
  EXPECT_EQ(RGBToPacked(GetParam().rgb), GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(Colors, RGBToPackedTest,
                         ::testing::Values(PackCase{"White", {1.0f, 1.0f, 1.0f}, 0x00FFFFFFu},
                                           PackCase{"Black", {0.0f, 0.0f, 0.0f}, 0x00000000u},
                                           // 0.5 * 255 = 127.5 truncates to 127; 1.5 limits to 1, -0.2 to 0.
                                           PackCase{"OutOfRangeLimited", {1.5f, -0.2f, 0.5f}, 0x00FF007Fu},
                                           PackCase{"NaNGivesZeroByte", {kNaN, 1.0f, kNaN}, 0x0000FF00u},
                                           PackCase{"InfinitiesLimited", {kInf, -kInf, kInf}, 0x00FF00FFu},
                                           // Only 1.0 itself reaches 255.
                                           PackCase{"JustBelowOne", {0.999f, 0.99999994f, 1.0f}, 0x00FEFEFFu},
                                           PackCase{"NegativeZero", {-0.0f, 0.0f, 0.0f}, 0x00000000u}),
                         testing::NameOfCase());

TEST(PackedToRGB, RoundTripsEveryByteValueAndClearsAlpha) {
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    // Each channel runs through all 256 values: 7 is odd, so byte * 7 modulo 256 never repeats.
    // The channels rarely coincide, so bytes swapped in one direction only would fail. The nonzero
    // top byte shows that alpha is dropped.
    const std::uint32_t packed = 0xAB000000u | (byte << 16) | ((255u - byte) << 8) | ((byte * 7u) & 0xFFu);
    EXPECT_EQ(RGBToPacked(PackedToRGB(packed)), packed & 0x00FFFFFFu) << "byte " << byte;
  }
  EXPECT_EQ(RGBToPacked(PackedToRGB(0xFF336699u)), 0x00336699u);
}

TEST(PackedToRGB, DividesEachByteBy255) {
  const ColorTriple rgb = PackedToRGB(0x80FF8000u);
  EXPECT_EQ(rgb[0], 1.0f);
  EXPECT_EQ(rgb[1], static_cast<float>(128.0 / 255.0));
  EXPECT_EQ(rgb[2], 0.0f);
}

TEST(IntsToRGB, DividesBy255WithoutClamping) {
  const ColorTriple rgb = IntsToRGB(510, -255, 51);
  EXPECT_EQ(rgb[0], 2.0f);
  EXPECT_EQ(rgb[1], -1.0f);
  EXPECT_EQ(rgb[2], 0.2f);
}

TEST(RGBToBytes, KeepsLowEightBitsOfTheTruncatedProduct) {
  // 1.2 * 255 = 306 -> 306 - 256 = 50; -0.1 * 255 = -25.5 -> -25 -> 256 - 25 = 231.
  EXPECT_EQ(RGBToBytes({1.0f, 1.2f, -0.1f}), (ByteTriple{255, 50, 231}));
  EXPECT_EQ(RGBToBytes({0.5f, 0.0f, 0.999f}), (ByteTriple{127, 0, 254}));
}

TEST(RGBToInts, TruncatesTowardZeroUnclamped) {
  // -0.1 * 255 = -25.5 becomes -25, where rounding down would give -26; 1.5 * 255 = 382.5 becomes
  // 382.
  EXPECT_EQ(RGBToInts({1.5f, -0.1f, 0.999f}), (IntTriple{382, -25, 254}));
  EXPECT_EQ(RGBToInts({-0.999f, 2.0f, 0.0f}), (IntTriple{-254, 510, 0}));
}

TEST(SingleChannelToInt, EachReadsItsOwnChannel) {
  // The three channels give three different results, so reading another channel fails.
  const ColorTriple rgb{1.5f, -0.1f, 0.999f};
  EXPECT_EQ(RedToInt(rgb), 382);
  EXPECT_EQ(GreenToInt(rgb), -25);
  EXPECT_EQ(BlueToInt(rgb), 254);
}

// These run under the float-cast-overflow sanitizer: a direct cast of any of them would be
// undefined behaviour.
TEST(IntegerConversions, NonFiniteAndHugeValuesSaturate) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(RGBToInts({kNaN, kInf, -kInf}), (IntTriple{0, kMax, kMin}));
  EXPECT_EQ(RGBToInts({1e30f, -1e30f, 0.0f}), (IntTriple{kMax, kMin, 0}));
  // 8421504 * 255 = 2147483520 still fits; 8421505 * 255 = 2147483775 does not.
  EXPECT_EQ(RGBToInts({8421504.0f, 8421505.0f, -8421505.0f}), (IntTriple{2147483520, kMax, kMin}));
  EXPECT_EQ(RedToInt({kNaN, 0.0f, 0.0f}), 0);
  // The other two channels are 0, so reading the wrong one would give 0 and not the limit.
  EXPECT_EQ(GreenToInt({0.0f, kInf, 0.0f}), kMax);
  EXPECT_EQ(BlueToInt({0.0f, 0.0f, -kInf}), kMin);
  // INT32_MAX = 0x7FFFFFFF keeps 0xFF; INT32_MIN = 0x80000000 keeps 0x00.
  EXPECT_EQ(RGBToBytes({kNaN, kInf, -kInf}), (ByteTriple{0, 255, 0}));
}

}  // namespace
}  // namespace pigmora
