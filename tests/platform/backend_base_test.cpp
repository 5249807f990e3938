/*
 * Tests the input reads and image buffers of BackendBase through a small backend whose events are
 * closures queued by the test. A closure changes the shared input state only when the base asks
 * for pending events, so a read returns the new value only if it asks before it looks. The image
 * test needs no events and compares the sizes and addresses of the locked buffers.
 */
#include "platform/backend_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pigmora {
namespace {

// A backend that must ask its window system for events, as the desktop one does: each ask
// delivers whatever the test queued since the last one.
class PolledBackend final : public BackendBase {
 public:
  std::vector<std::function<void(InputState&)>> pending;
  int asks = 0;

  void SetTitle(std::string_view) override {}
  bool OpenWindow(const WindowSettings&, std::string&) override { return true; }
  void DrawImage(ImageHandle, int, float, float) override {}
  void PresentPaced() override {}
  void EndProgram(int) override {}
  std::uint32_t Milliseconds() override { return 0; }

 private:
  // Emptying the queue after running it keeps a later ask from applying the same events again.
  void HandlePendingEvents() override {
    ++asks;
    for (auto& event : pending) event(input_);
    pending.clear();
  }
};

struct ReadCase {
  const char* name;
  std::function<void(InputState&)> event;
  std::function<int(PolledBackend&)> read;
  int expected;
};

TEST(BackendBase, EveryInputReadFirstTakesThePendingEvents) {
  const ReadCase cases[] = {
      {"key hits", [](InputState& in) { in.PressKey(kSpaceKey); },
       [](PolledBackend& b) { return b.KeyHits(kSpaceKey); }, 1},
      {"pointer x", [](InputState& in) { in.MovePointer(7, 9); }, [](PolledBackend& b) { return b.PointerX(); }, 7},
      {"pointer y", [](InputState& in) { in.MovePointer(7, 9); }, [](PolledBackend& b) { return b.PointerY(); }, 9},
      {"wheel", [](InputState& in) { in.TurnWheel(-2); }, [](PolledBackend& b) { return b.Wheel(); }, -2},
      {"button", [](InputState& in) { in.SetButton(MouseButton::Middle, true); },
       [](PolledBackend& b) { return b.ButtonDown(MouseButton::Middle); }, 1},
      {"close request", [](InputState& in) { in.RequestClose(); },
       [](PolledBackend& b) { return b.CloseRequested() ? 1 : 0; }, 1},
  };
  for (const ReadCase& c : cases) {
    // A new backend for each case keeps earlier events and asks out of the count, so exactly one
    // ask belongs to this read.
    PolledBackend backend;
    backend.pending.push_back(c.event);
    EXPECT_EQ(c.read(backend), c.expected) << c.name;
    EXPECT_EQ(backend.asks, 1) << c.name;
  }
}

TEST(BackendBase, EachFrameOfAnImageHasItsOwnBufferOfTheImagesSize) {
  PolledBackend backend;
  const ImageHandle first = backend.CreateImage({2, 3, 2, true});
  const ImageHandle second = backend.CreateImage({4, 4, 1, true});
  EXPECT_NE(first, second);
  Pixmap& frame = backend.LockImage(first, 1, false, true);
  EXPECT_EQ(frame.Width(), 2);
  EXPECT_EQ(frame.Height(), 3);
  // Locking frame 1 again with the two flags swapped must give the same object, while frame 0 must
  // be another.
  EXPECT_EQ(&backend.LockImage(first, 1, true, false), &frame);
  EXPECT_NE(&backend.LockImage(first, 0, true, false), &frame);
}

}  // namespace
}  // namespace pigmora
