// The one seam between the toy and the outside world: window, drawing, frame pacing, polled
// input, the millisecond clock and program end. The core never includes a window system; it
// sees only this interface. Its backends live in platform/backends/: SDL2 for the desktop
// program (sdl_platform), the browser page compiled to WebAssembly (web_platform, with its page
// side in web_platform_library.js) and a headless one for the tests (headless_platform). What
// they share is written once in platform/backend_base.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw_service.h"
#include "platform/pixmap.h"

namespace pigmora {

enum class MouseButton : int { Left = 1, Right = 2, Middle = 3 };

inline constexpr int kSpaceKey = 32;

// Polled input. Every read first handles pending window messages. When the window loses or
// regains activation, all keys and buttons read as up, pending hits are dropped and the
// wheel returns to 0.
class InputService {
 public:
  virtual ~InputService() = default;

  // Presses of `keyCode` (ASCII for printable keys, 32 = space) since the last read of that
  // key, auto-repeat not counted. Reading clears the count.
  virtual int KeyHits(int keyCode) = 0;
  // Last pointer position in client pixels; while a button is held, positions outside the
  // window (negative, or 512 and more) are reported too.
  virtual int PointerX() = 0;
  virtual int PointerY() = 0;
  // Accumulated wheel notches, forward positive.
  virtual int Wheel() = 0;
  // 1 while `button` is held, else 0.
  virtual int ButtonDown(MouseButton button) = 0;
};

// The millisecond clock: wraps around after 2^32 ms; differences are taken modulo 2^32.
class ClockService {
 public:
  virtual ~ClockService() = default;
  virtual std::uint32_t Milliseconds() = 0;
};

struct WindowSettings {
  int width = 512;
  int height = 512;
  int depth = 0;  // 0: windowed, fixed size, centred
  int rate = 60;  // frames per second of the paced present
  int flags = 0;
};

struct ImageSettings {
  int width = 0;
  int height = 0;
  int frames = 1;
  bool dynamic = true;  // locked and rewritten often
};

class Platform : public DrawService, public InputService, public ClockService {
 public:
  // Title of the window; takes effect when the window opens.
  virtual void SetTitle(std::string_view title) = 0;
  // Opens the window. Returns false, with a one-line reason in `error`, when no window can be
  // opened (no display, say).
  virtual bool OpenWindow(const WindowSettings& settings, std::string& error) = 0;
  // Creates an image sampled at the nearest texel when enlarged, drawn with mask blending.
  virtual ImageHandle CreateImage(const ImageSettings& settings) = 0;
  // Returns the frame's pixel buffer (format RGBA32, alignment 4), kept by the image: every
  // lock returns the same buffer. A write lock makes the next draw show the buffer as it then is.
  virtual Pixmap& LockImage(ImageHandle image, int frame, bool read, bool write) = 0;
  // Does nothing beyond pairing the lock; callers still unlock after each lock.
  virtual void UnlockImage(ImageHandle image, int frame) = 0;
  // Waits until the frame's target time (16 or 17 ms after the previous one, three frames in
  // 50 ms), or resets the target when late, then shows the frame without waiting for retrace.
  virtual void PresentPaced() = 0;
  // True once after the user asked to close the window; reading clears it.
  virtual bool CloseRequested() = 0;
  // Ends the program: releases the window. The caller then returns `exitCode` from main.
  virtual void EndProgram(int exitCode) = 0;
};

}  // namespace pigmora
