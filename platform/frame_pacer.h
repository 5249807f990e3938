// Frame pacing as pure arithmetic on a millisecond clock, so it can be tested on a virtual one.
// The target advances 16 ms a frame plus 1 ms whenever a remainder growing by 40 a frame
// reaches 60: 16 + 2/3 ms on average, three frames in exactly 50 ms at 60 Hz. A late frame
// resets the target to now instead of rushing the next frames to catch up.
#pragma once

#include <cstdint>

namespace pigmora {

class FramePacer {
 public:
  // Sets the first target to `now`; called when the window opens.
  void Start(std::uint32_t now) {
    target_ = now;
    remainder_ = 0;
  }

  // The target the next NextFrameDelay call aims at, before any reset.
  std::uint32_t NextTarget() const { return Advanced().target; }

  // Advances the target by one frame and returns how many milliseconds to sleep before
  // presenting (0 when the target has already passed, which also resets it to `now`).
  std::uint32_t NextFrameDelay(std::uint32_t now) {
    const Step next = Advanced();
    target_ = next.target;
    remainder_ = next.remainder;
    // The clock wraps: compare through the signed 32-bit difference.
    const auto ahead = static_cast<std::int32_t>(target_ - now);
    if (ahead > 0) return static_cast<std::uint32_t>(ahead);
    target_ = now;
    return 0;
  }

 private:
  struct Step {
    std::uint32_t target;
    int remainder;
  };

  Step Advanced() const {
    Step next{target_ + kWholeMilliseconds, remainder_ + kRemainderStep};
    if (next.remainder >= kRemainderLimit) {
      next.target += 1;
      next.remainder -= kRemainderLimit;
    }
    return next;
  }

  static constexpr std::uint32_t kWholeMilliseconds = 16;
  static constexpr int kRemainderStep = 40;
  static constexpr int kRemainderLimit = 60;
  std::uint32_t target_ = 0;
  int remainder_ = 0;
};

}  // namespace pigmora
