#include "platform/draw_tint.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pigmora {
namespace {

TEST(DrawTint, AskedChannelsAreLimitedTo0To255) {
  EXPECT_EQ(DrawTint::Limited(-5, 300, 128), (DrawTint{0, 255, 128}));
  EXPECT_EQ(DrawTint::Limited(0, 255, -2147483647 - 1), (DrawTint{0, 255, 0}));
}

TEST(DrawTint, ModulationRoundsToTheNearestAndWhiteKeepsTheChannel) {
  struct Case {
    std::uint32_t channel;
    std::uint8_t factor;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {200, 255, 200},  // white keeps the channel
      {200, 0, 0},      // black clears it
      {255, 128, 128},  // 127.5 rounds up
      {3, 128, 2},      // 1.506 rounds up, where truncation would give 1
      {1, 127, 0},      // 0.498 rounds down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Modulate(c.channel, c.factor), c.expected) << c.channel << " x " << int{c.factor};
  }
  for (std::uint32_t channel = 0; channel < 256; ++channel) EXPECT_EQ(Modulate(channel, 255), channel);
}

}  // namespace
}  // namespace pigmora
