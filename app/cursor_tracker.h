// The cursor tracker: one consistent snapshot of pointer, buttons and wheel per frame, with
// what changed since the last frame, double presses and the origin of the current drag.
// Only UpdateCursor writes these values; everything else in the frame reads them.
#pragma once

#include <array>
#include <cstdint>

#include "blobs/mouse.h"
#include "grid/brush.h"
#include "platform/platform.h"

namespace pigmora {

struct CursorState {
  // Per-button values are indexed by button number: 1 left, 2 right, 3 middle (0 unused).
  using PerButton = std::array<std::int32_t, 4>;

  std::int32_t cursorx = 0;  // pointer, client pixels, as read by the latest update
  std::int32_t cursory = 0;
  std::int32_t cursordx = 0;  // movement since the previous update
  std::int32_t cursordy = 0;
  std::int32_t cursorz = 0;             // wheel position (running count of notches)
  std::int32_t lastcursorz = 0;         // wheel position of the previous update
  std::int32_t cursordz = 0;            // lastcursorz - cursorz: the wheel change, sign reversed
  PerButton buttondown{};               // 1 while down at the latest update
  PerButton buttonhit{};                // 1 only in the update that first sees the button down
  PerButton buttonreleased{};           // 1 only in the update that first sees the button up
  PerButton buttondoubled{};            // 1 only in the update of a press that is a double press
  PerButton lastclicktime{};            // clock reading of the latest fresh (not double) press
  std::int32_t doubleclicktime = 320;   // the double-press window, milliseconds
  std::int32_t framessincerelease = 0;  // updates since the latest release of any button
  std::int32_t dragx = 0;               // pointer at the latest update with no button down
  std::int32_t dragy = 0;
};

// Takes this frame's snapshot. Reads the clock once, then pointer x, y, buttons 1..3 and the
// wheel, in that order.
void UpdateCursor(CursorState& cursor, InputService& input, ClockService& clock);

// The snapshot as the toy's model reads it: the brush's drag and the pointer the blobs steer by.
Drag DragOf(const CursorState& cursor);
PointerPosition PointerOf(const CursorState& cursor);

// 1 when the stored pointer lies in the half-open rectangle [x, x + w) x [y, y + h), else 0.
std::int32_t CursorInRect(const CursorState& cursor, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

}  // namespace pigmora
