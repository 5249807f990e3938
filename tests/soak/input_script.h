// A seeded, reproducible stream of user input for long runs of the frame loop: pointer drift
// and jumps (outside the window while a button is held), every combination of the three
// buttons, wheel turns, activation changes, and space presses spread evenly over the run.
#pragma once

#include <cstdint>
#include <random>

#include "platform/input_state.h"

namespace pigmora::soak {

class InputScript {
 public:
  // `spacePresses` presses are spread evenly over `frames` frames.
  InputScript(std::uint32_t seed, std::uint64_t frames, std::uint64_t spacePresses);

  // Scripts what the user does between the previous frame and frame `frame` (counted from 0).
  void BeforeFrame(std::uint64_t frame, InputState& input);

  std::uint64_t SpacePresses() const { return spacePresses_; }
  std::uint64_t ActivationChanges() const { return activationChanges_; }

 private:
  bool Chance(std::uint32_t oneIn) { return Below(oneIn) == 0; }
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(engine_() % bound); }
  int Between(int lower, int upper) {
    return lower + static_cast<int>(Below(static_cast<std::uint32_t>(upper - lower + 1)));
  }
  void MovePointer(InputState& input);
  void ChangeButtons(InputState& input);
  void PressSpace(std::uint64_t frame, InputState& input);

  std::mt19937 engine_;
  std::uint64_t frames_;
  std::uint64_t plannedPresses_;
  std::uint64_t spacePresses_ = 0;
  std::uint64_t activationChanges_ = 0;
  int pointerX_ = 256;
  int pointerY_ = 256;
};

}  // namespace pigmora::soak
