#include "tests/soak/input_script.h"

#include <algorithm>

namespace pigmora::soak {
namespace {

constexpr int kWindowSide = 512;
// A held button lets the pointer leave the window; the platform then reports positions
// beyond either edge. Half a window on each side is far enough to reach every brush branch.
constexpr int kOutsideReach = 256;
constexpr int kDriftStep = 12;

// Per-frame odds, one in N.
constexpr std::uint32_t kDriftOdds = 3;
constexpr std::uint32_t kJumpOdds = 120;
constexpr std::uint32_t kButtonOdds = 40;
constexpr std::uint32_t kWheelOdds = 25;
constexpr std::uint32_t kActivationOdds = 5000;
constexpr int kMaxWheelNotches = 4;

constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};

}  // namespace

InputScript::InputScript(std::uint32_t seed, std::uint64_t frames, std::uint64_t spacePresses)
    : engine_(seed), frames_(std::max<std::uint64_t>(frames, 1)), plannedPresses_(spacePresses) {}

void InputScript::BeforeFrame(std::uint64_t frame, InputState& input) {
  MovePointer(input);
  if (Chance(kButtonOdds)) ChangeButtons(input);
  if (Chance(kWheelOdds)) input.TurnWheel(Between(-kMaxWheelNotches, kMaxWheelNotches));
  if (Chance(kActivationOdds)) {
    input.ChangeActivation();
    ++activationChanges_;
  }
  PressSpace(frame, input);
}

void InputScript::MovePointer(InputState& input) {
  if (Chance(kJumpOdds)) {
    pointerX_ = Between(-kOutsideReach, kWindowSide - 1 + kOutsideReach);
    pointerY_ = Between(-kOutsideReach, kWindowSide - 1 + kOutsideReach);
  } else if (Chance(kDriftOdds)) {
    pointerX_ += Between(-kDriftStep, kDriftStep);
    pointerY_ += Between(-kDriftStep, kDriftStep);
  }
  const bool held = input.AnyButtonDown();
  const int lowest = held ? -kOutsideReach : 0;
  const int highest = held ? kWindowSide - 1 + kOutsideReach : kWindowSide - 1;
  // With no button held the window system reports nothing outside the client area.
  pointerX_ = std::clamp(pointerX_, lowest, highest);
  pointerY_ = std::clamp(pointerY_, lowest, highest);
  input.MovePointer(pointerX_, pointerY_);
}

// Every one of the eight up/down combinations of the three buttons is equally likely: single
// buttons, chords, and all up.
void InputScript::ChangeButtons(InputState& input) {
  const std::uint32_t mask = Below(8);
  for (std::size_t i = 0; i < std::size(kButtons); ++i) input.SetButton(kButtons[i], ((mask >> i) & 1u) != 0);
}

// Presses fall due evenly: by the end of frame f, (f + 1) * planned / frames of them.
void InputScript::PressSpace(std::uint64_t frame, InputState& input) {
  const std::uint64_t due = (std::min(frame, frames_ - 1) + 1) * plannedPresses_ / frames_;
  for (; spacePresses_ < due; ++spacePresses_) input.PressKey(kSpaceKey);
}

}  // namespace pigmora::soak
