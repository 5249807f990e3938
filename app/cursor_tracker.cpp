/*
 * Turns raw pointer, button and wheel readings into one state per frame, with movement and press
 * and release edges, and copies parts of it out for the brush and blobs. UpdateCursor compares new
 * readings with those left in the same CursorState, so it runs once per frame, before the other
 * functions read it; a second call would replace the first one's edges and movement.
 */
#include "app/cursor_tracker.h"

namespace pigmora {
namespace {

constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};

// a - b with two's-complement wrap-around: the tracker's counters and differences never
// overflow into undefined behaviour, however long the program runs.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void UpdateCursor(CursorState& cursor, InputService& input, ClockService& clock) {
  const auto nowSigned = static_cast<std::int32_t>(clock.Milliseconds());
  // Counted up before the buttons are read; a release found below sets it back, so that update
  // ends at 0 and the next at 1.
  cursor.framessincerelease = WrappingSub(cursor.framessincerelease, -1);

  const std::int32_t x = input.PointerX();
  const std::int32_t y = input.PointerY();
  cursor.cursordx = WrappingSub(x, cursor.cursorx);
  cursor.cursordy = WrappingSub(y, cursor.cursory);
  cursor.cursorx = x;
  cursor.cursory = y;

  // Copied before the new readings overwrite it, since presses and releases are found by comparing
  // the two.
  const CursorState::PerButton wasDown = cursor.buttondown;
  for (std::size_t b = 1; b <= 3; ++b) cursor.buttondown[b] = input.ButtonDown(kButtons[b - 1]);

  cursor.cursorz = input.Wheel();
  // A wheel going from 5 to 7 gives -2.
  cursor.cursordz = WrappingSub(cursor.lastcursorz, cursor.cursorz);
  cursor.lastcursorz = cursor.cursorz;

  bool anyReleased = false;
  for (std::size_t b = 1; b <= 3; ++b) {
    cursor.buttonhit[b] = 0;
    cursor.buttonreleased[b] = (wasDown[b] != 0 && cursor.buttondown[b] == 0) ? 1 : 0;
    anyReleased = anyReleased || cursor.buttonreleased[b] != 0;
  }

  for (std::size_t b = 1; b <= 3; ++b) {
    cursor.buttondoubled[b] = 0;
    if (cursor.buttondown[b] == 0 || wasDown[b] != 0) continue;
    // The clock wraps at 2^32 ms, so the elapsed time is the wrapped 32-bit difference.
    if (WrappingSub(nowSigned, cursor.lastclicktime[b]) > cursor.doubleclicktime) {
      // Only a fresh press moves the reference time. With a 320 ms window, after a fresh press at
      // 1000, one at 1200 is a double and one at 1400 is fresh, being 400 ms from 1000.
      cursor.lastclicktime[b] = nowSigned;
    } else {
      cursor.buttondoubled[b] = 1;
    }
    cursor.buttonhit[b] = 1;
  }

  if (anyReleased) cursor.framessincerelease = 0;
  if (cursor.buttondown[1] == 0 && cursor.buttondown[2] == 0 && cursor.buttondown[3] == 0) {
    // Frozen while any button is down, so a drag starts from the pointer of the update before the
    // press.
    cursor.dragx = cursor.cursorx;
    cursor.dragy = cursor.cursory;
  }
}

std::int32_t CursorInRect(const CursorState& cursor, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  // 64-bit ends: x + w must not overflow for rectangles near the int32 limits.
  const std::int64_t right = std::int64_t{x} + w;
  const std::int64_t bottom = std::int64_t{y} + h;
  // A zero or negative w or h matches no point.
  const bool inside = cursor.cursorx >= x && cursor.cursorx < right && cursor.cursory >= y && cursor.cursory < bottom;
  return inside ? 1 : 0;
}

Drag DragOf(const CursorState& cursor) {
  return Drag{cursor.dragx,
              cursor.dragy,
              cursor.cursorx,
              cursor.cursory,
              cursor.cursordx,
              cursor.cursordy,
              cursor.buttondown[static_cast<int>(MouseButton::Left)] != 0,
              cursor.buttondown[static_cast<int>(MouseButton::Right)] != 0,
              cursor.buttondown[static_cast<int>(MouseButton::Middle)] != 0};
}

PointerPosition PointerOf(const CursorState& cursor) {
  return PointerPosition{cursor.cursorx, cursor.cursory};
}

}  // namespace pigmora
