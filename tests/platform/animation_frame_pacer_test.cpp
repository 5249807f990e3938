#include "platform/animation_frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// A display that calls back once per refresh. Each callback is stamped with its refresh time
// on a millisecond clock, wobbling by up to `jitter` ms either way as real refresh stamps do.
struct Display {
  const char* name;
  double hertz;
  double jitter;
};

constexpr double kSimulatedSeconds = 10;

// The stamps of the callbacks that ran a frame over kSimulatedSeconds, leaving out the
// refreshes in [pauseFrom, pauseTo) ms after the first (a hidden page gets no callbacks).
std::vector<std::uint32_t> FrameStamps(const Display& display, double pauseFrom = 0, double pauseTo = 0) {
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> wobble(-display.jitter, display.jitter);
  const double period = 1000.0 / display.hertz;
  const double phase = 1000.37;  // the first refresh after the window opened
  AnimationFramePacer pacer;
  pacer.Start(1000);
  std::vector<std::uint32_t> frames;
  for (double refresh = phase; refresh < phase + kSimulatedSeconds * 1000; refresh += period) {
    if (refresh - phase >= pauseFrom && refresh - phase < pauseTo) continue;
    const auto stamp = static_cast<std::uint32_t>(std::floor(refresh + wobble(engine)));
    if (!pacer.Due(stamp)) continue;
    pacer.Presented(stamp);
    frames.push_back(stamp);
  }
  return frames;
}

// Frames whose stamps fall in [from, from + 1000) ms after the start.
int FramesInSecondFrom(const std::vector<std::uint32_t>& frames, std::uint32_t from) {
  int count = 0;
  for (const std::uint32_t stamp : frames) count += stamp >= 1000 + from && stamp < 2000 + from;
  return count;
}

class FastDisplayTest : public ::testing::TestWithParam<Display> {};

TEST_P(FastDisplayTest, RunsSixtyFramesEverySecond) {
  const auto frames = FrameStamps(GetParam());
  EXPECT_NEAR(static_cast<double>(frames.size()), 60 * kSimulatedSeconds, 1);
  // Evenly: every second of the run has its sixty, not bursts and gaps that average out.
  for (std::uint32_t from = 0; from + 1000 <= kSimulatedSeconds * 1000; from += 250) {
    EXPECT_NEAR(FramesInSecondFrom(frames, from), 60, 1) << "in the second from " << from << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(Refreshes, FastDisplayTest,
                         ::testing::Values(Display{"Steady60Hz", 60, 0}, Display{"Wobbling60Hz", 60, 0.5},
                                           Display{"Wobbling75Hz", 75, 0.5}, Display{"Wobbling90Hz", 90, 0.5},
                                           Display{"Wobbling120Hz", 120, 0.5}, Display{"Wobbling144Hz", 144, 0.5},
                                           Display{"Wobbling240Hz", 240, 0.3}),
                         testing::NameOfCase());

TEST(AnimationFramePacer, RunsEveryCallbackOfA60HzDisplay) {
  const Display display{"60Hz", 60, 0.5};
  const auto frames = FrameStamps(display);
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_LE(frames[i] - frames[i - 1], 18u) << "a refresh was skipped before frame " << i;
  }
}

TEST(AnimationFramePacer, SkipsEveryOtherCallbackAt120Hz) {
  const auto frames = FrameStamps(Display{"120Hz", 120, 0.5});
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 15u) << "frames " << i - 1 << " and " << i << " ran on adjacent refreshes";
  }
}

TEST(AnimationFramePacer, ASlowDisplayRunsAFrameOnEveryCallback) {
  const auto frames = FrameStamps(Display{"30Hz", 30, 0.5});
  EXPECT_NEAR(static_cast<double>(frames.size()), 30 * kSimulatedSeconds, 1);
}

TEST(AnimationFramePacer, DoesNotCatchUpAfterAPause) {
  // Half a second without callbacks, then a 120 Hz display again: the frames go on at sixty a
  // second from where they resume, with no burst to make up for the missed ones.
  const auto frames = FrameStamps(Display{"120Hz", 120, 0.5}, 3000, 3500);
  EXPECT_NEAR(FramesInSecondFrom(frames, 3500), 60, 1);
  EXPECT_NEAR(static_cast<double>(frames.size()), 60 * (kSimulatedSeconds - 0.5), 1);
}

TEST(AnimationFramePacer, RunsAFrameFromThreeMillisecondsBeforeItsTarget) {
  AnimationFramePacer pacer;
  pacer.Start(500);
  EXPECT_FALSE(pacer.Due(508));  // the first target is 516
  EXPECT_FALSE(pacer.Due(512));
  EXPECT_TRUE(pacer.Due(513));
  EXPECT_TRUE(pacer.Due(530));
}

TEST(AnimationFramePacer, KeepsTheTargetsOfFramesShownWithinAFrameTimeAfterThem) {
  AnimationFramePacer pacer;
  pacer.Start(500);
  pacer.Presented(513);  // 3 ms early for 516
  pacer.Presented(548);  // 15 ms late for 533
  EXPECT_FALSE(pacer.Due(546));
  EXPECT_TRUE(pacer.Due(547));  // 550 is still the next target
}

TEST(AnimationFramePacer, RestartsTheTargetsAfterAFrameMoreThanAFrameTimeLate) {
  AnimationFramePacer pacer;
  pacer.Start(500);
  pacer.Presented(532);  // 16 ms late for 516: the target restarts from 532
  EXPECT_FALSE(pacer.Due(545));
  EXPECT_TRUE(pacer.Due(546));  // 532 + 17
}

}  // namespace
}  // namespace pigmora
