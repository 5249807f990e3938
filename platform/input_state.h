// Polled input as plain data: what the window system reported, folded into the values the
// input service returns. Every backend feeds it; its rules (reads clear hits, activation
// changes release everything) live here once and are tested without a window.
#pragma once

#include <array>
#include <map>

#include "platform/platform.h"

namespace pigmora {

class InputState {
 public:
  // A key went down; auto-repeats are not presses and are not passed here.
  void PressKey(int keyCode) { ++keyHits_[keyCode]; }
  void SetButton(MouseButton button, bool down) { buttons_[Index(button)] = down; }
  void MovePointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
  }
  void TurnWheel(int notches) { wheel_ += notches; }
  void RequestClose() { closeRequested_ = true; }
  // The window lost or regained activation: keys and buttons read up, hits are dropped and
  // the wheel returns to 0. The pointer keeps its last position.
  void ChangeActivation() {
    keyHits_.clear();
    buttons_ = {};
    wheel_ = 0;
  }

  int TakeKeyHits(int keyCode) {
    const auto found = keyHits_.find(keyCode);
    if (found == keyHits_.end()) return 0;
    const int hits = found->second;
    keyHits_.erase(found);
    return hits;
  }
  bool TakeCloseRequest() {
    const bool requested = closeRequested_;
    closeRequested_ = false;
    return requested;
  }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  int Wheel() const { return wheel_; }
  int ButtonDown(MouseButton button) const { return buttons_[Index(button)] ? 1 : 0; }
  bool AnyButtonDown() const { return buttons_[0] || buttons_[1] || buttons_[2]; }

 private:
  static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button) - 1; }

  std::map<int, int> keyHits_;
  std::array<bool, 3> buttons_{};
  int pointerX_ = 0;
  int pointerY_ = 0;
  int wheel_ = 0;
  bool closeRequested_ = false;
};

// A platform whose input service reads an InputState as it stands once pending window events
// are folded into it. Where events arrive by callback as they happen (the headless platform, the
// web page) there is nothing pending; a backend that must ask its window system for them (SDL)
// does so in HandlePendingEvents, which every read calls first.
class InputStatePlatform : public Platform {
 public:
  bool CloseRequested() override {
    HandlePendingEvents();
    return input_.TakeCloseRequest();
  }
  int KeyHits(int keyCode) override {
    HandlePendingEvents();
    return input_.TakeKeyHits(keyCode);
  }
  int PointerX() override {
    HandlePendingEvents();
    return input_.PointerX();
  }
  int PointerY() override {
    HandlePendingEvents();
    return input_.PointerY();
  }
  int Wheel() override {
    HandlePendingEvents();
    return input_.Wheel();
  }
  int ButtonDown(MouseButton button) override {
    HandlePendingEvents();
    return input_.ButtonDown(button);
  }

 protected:
  // Folds the window system's pending events into input_.
  virtual void HandlePendingEvents() {}

  InputState input_;
};

}  // namespace pigmora
