// The byte of a unit channel, taken as a float product, against the exact product in double,
// truncated: every float from +0 to 1 must give the same byte.
#include "colormodels/internal/unit_byte.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pigmora {
namespace {

std::uint32_t ExactByte(float unit) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<double>(unit) * 255.0));
}

TEST(ByteOfUnitTest, EveryFloatFromZeroToOneGivesTheByteOfTheExactProduct) {
  constexpr std::uint32_t kOne = 0x3F800000u;  // the bits of 1.0f; +0 to 1 are 0 .. kOne
  std::uint32_t mismatches = 0;
  std::uint32_t firstMismatch = 0;
  for (std::uint32_t bits = 0; bits <= kOne; ++bits) {
    const float unit = std::bit_cast<float>(bits);
    if (ByteOfUnit(unit) != ExactByte(unit)) {
      if (mismatches++ == 0) firstMismatch = bits;
    }
  }
  EXPECT_EQ(mismatches, 0u) << "first at bits 0x" << std::hex << firstMismatch;
}

// The bytes at the ends and at a value whose product lies just under an integer.
TEST(ByteOfUnitTest, TruncatesTowardZero) {
  EXPECT_EQ(ByteOfUnit(0.0f), 0u);
  EXPECT_EQ(ByteOfUnit(1.0f), 255u);
  EXPECT_EQ(ByteOfUnit(std::nextafter(1.0f, 0.0f)), 254u);
  EXPECT_EQ(ByteOfUnit(0.5f), 127u);
  EXPECT_EQ(ByteOfUnit(std::numeric_limits<float>::denorm_min()), 0u);
}

}  // namespace
}  // namespace pigmora
