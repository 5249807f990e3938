// Frame pacing where the display calls back once per refresh instead of letting the program
// sleep, as a browser's animation frames do. The frame pacer's targets stay the same; "sleep
// until the target, then present" becomes "let callbacks pass until one reaches the target,
// and present in that one". Each callback is stamped with the time of the refresh it draws
// for, and that stamp is the clock here, so the targets keep step with the refreshes: on a
// 60 Hz display every callback runs a frame, on a faster one the early callbacks are skipped,
// and either way the toy moves 60 frames a second.
#pragma once

#include <cstdint>

#include "platform/frame_pacer.h"

namespace pigmora {

class AnimationFramePacer {
 public:
  // Sets the first target to `now`; called when the window opens.
  void Start(std::uint32_t now) { pacer_.Start(now); }

  // True when the callback stamped `callbackTime` should run a frame: its target has come, or
  // is at most kEarlySlack ms away. Refresh stamps wobble by a fraction of a millisecond and
  // the targets move in whole ones; without the slack a 60 Hz display would now and then miss
  // a target by a hair and show that frame a whole refresh late. The slack stays below the
  // 8.3 ms between callbacks at 120 Hz.
  bool Due(std::uint32_t callbackTime) const { return AheadOf(callbackTime) <= kEarlySlack; }

  // The callback stamped `callbackTime` presented a frame. Refreshes come only so often, so a
  // frame shown within one frame time after its target was on time and the targets keep
  // their step. One that came later means the page fell behind (a slow frame, a hidden page):
  // as when a desktop frame is late, the target restarts from now and nothing is caught up.
  void Presented(std::uint32_t callbackTime) {
    const std::int32_t ahead = AheadOf(callbackTime);
    const bool late = ahead <= 0;
    const bool fellBehind = ahead <= -kOnTimeWithin;
    // Presenting "at the target" keeps it where it is; presenting after it restarts it there.
    pacer_.NextFrameDelay(late && !fellBehind ? pacer_.NextTarget() : callbackTime);
  }

 private:
  static constexpr std::int32_t kEarlySlack = 3;
  static constexpr std::int32_t kOnTimeWithin = 16;

  // Milliseconds from `time` to the next target; negative once the target has passed.
  std::int32_t AheadOf(std::uint32_t time) const { return static_cast<std::int32_t>(pacer_.NextTarget() - time); }

  FramePacer pacer_;
};

}  // namespace pigmora
