#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pigmora {
namespace {

// Runs frames that each take `work` ms before presenting; returns the present times.
std::vector<std::uint32_t> PresentTimes(std::uint32_t start, int frames, std::uint32_t work) {
  FramePacer pacer;
  pacer.Start(start);
  std::uint32_t now = start;
  std::vector<std::uint32_t> presents;
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += pacer.NextFrameDelay(now);
    presents.push_back(now);
  }
  return presents;
}

TEST(FramePacer, ThreeFramesTakeFiftyMilliseconds) {
  EXPECT_EQ(PresentTimes(1000, 3, 0), (std::vector<std::uint32_t>{1016, 1033, 1050}));
  EXPECT_EQ(PresentTimes(1000, 60, 5).back(), 2000u);  // sixty frames a second, work included
}

TEST(FramePacer, ALateFrameResetsTheTargetInsteadOfCatchingUp) {
  FramePacer pacer;
  pacer.Start(0);
  EXPECT_EQ(pacer.NextFrameDelay(40), 0u);  // due at 16, presented at 40
  // The next target is 40 + 17, not 33: no rush to make up for the late frame.
  EXPECT_EQ(pacer.NextFrameDelay(40), 17u);
}

TEST(FramePacer, PacesAcrossTheClockWrapping) {
  const std::uint32_t start = 0xFFFFFFF0u;
  const auto presents = PresentTimes(start, 3, 0);
  EXPECT_EQ(presents[2], start + 50u);  // wraps to 34
}

}  // namespace
}  // namespace pigmora
