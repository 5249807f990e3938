#include "platform/backends/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace pigmora {
namespace {

// SDL quietly falls back to an invisible video driver when there is no display; such a
// window would run unseen forever, so it counts as "no display" unless it was asked for.
bool IsInvisibleDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool IsUnset(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr || *value == '\0';
}

// With no display named anywhere there is nothing to open a window on. Probing the video
// drivers anyway lets them print complaints of their own (the Wayland client library does
// when XDG_RUNTIME_DIR is unset) ahead of the program's one line.
bool NoDisplayNamed() {
  return IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY") && IsUnset("SDL_VIDEODRIVER");
}

bool DriverWasRequested(const char* driver) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && driver != nullptr && std::strcmp(requested, driver) == 0;
}

bool ToButton(Uint8 sdlButton, MouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
  }
}

// How the window surface packs a colour, for the compositor; false for formats it cannot
// write (palettes, 3-byte pixels), which no true-colour display uses.
bool ToTargetFormat(const SDL_PixelFormat& format, TargetFormat& target) {
  if (format.palette != nullptr || (format.BytesPerPixel != 2 && format.BytesPerPixel != 4)) return false;
  target = {format.BytesPerPixel, format.Rshift, format.Gshift, format.Bshift,
            format.Rloss,         format.Gloss,  format.Bloss,  format.Amask};
  return true;
}

constexpr const char* kNoDisplayAdvice =
    "run it in a desktop session, or point DISPLAY at an X server (for example one started with Xvfb)";

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  CloseWindow();
}

bool SdlPlatform::OpenWindow(const WindowSettings& settings, std::string& error) {
  if (NoDisplayNamed()) {
    error = std::string("cannot open the window: no display found; ") + kNoDisplayAdvice;
    return false;
  }
  // Auto-capture keeps reporting the pointer outside the window while a button is held.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // The window surface stays plain memory shown by the window system: otherwise SDL would
  // back it with a renderer and load a graphics driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the window: ") + SDL_GetError() + "; " + kNoDisplayAdvice;
    return false;
  }
  videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsInvisibleDriver(driver) && !DriverWasRequested(driver)) {
    error = std::string("cannot open the window: no display found; ") + kNoDisplayAdvice;
    CloseWindow();
    return false;
  }
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_SHOWN);
  SDL_Surface* const surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  TargetFormat format;
  if (surface == nullptr || !ToTargetFormat(*surface->format, format)) {
    error = std::string("cannot open the window: ") +
            (surface == nullptr ? SDL_GetError() : "the display's pixel format is not supported");
    CloseWindow();
    return false;
  }
  pacer_.Start(SDL_GetTicks());
  return true;
}

// The window surface as the compositor's target. SDL makes a new surface when the window's
// size changes; what was drawn into the old one is gone.
bool SdlPlatform::BackBuffer(DrawTarget& target) {
  SDL_Surface* const surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || !ToTargetFormat(*surface->format, target.format)) return false;
  if (surface != surface_) compositor_.Forget();
  surface_ = surface;
  target.pixels = static_cast<std::uint8_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  target.pitch = surface->pitch;
  return true;
}

void SdlPlatform::DrawImage(ImageHandle image, int frame, float x, float y) {
  DrawTarget target;
  if (window_ == nullptr || !images_.Contains(image) || !BackBuffer(target)) return;
  compositor_.Draw(target, images_.Frame(image, frame), Placement{x, y, ScaleX(), ScaleY()}, Tint());
}

// Shows the whole back buffer every frame, changed or not: the window system then repairs any
// part of the window that was covered, and whoever watches the window sees every frame.
void SdlPlatform::PresentPaced() {
  const std::uint32_t delay = pacer_.NextFrameDelay(SDL_GetTicks());
  if (delay > 0) SDL_Delay(delay);
  if (window_ != nullptr) SDL_UpdateWindowSurface(window_);
}

// Asks the window system once, then takes what arrived: polling event by event would ask it
// again before every event, and the frame reads its input eight times.
void SdlPlatform::HandlePendingEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    MouseButton button{};
    switch (event.type) {
      case SDL_QUIT: input_.RequestClose(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) input_.RequestClose();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) compositor_.Forget();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          input_.ChangeActivation();
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat == 0) input_.PressKey(event.key.keysym.sym);
        break;
      case SDL_MOUSEMOTION: input_.MovePointer(event.motion.x, event.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        input_.MovePointer(event.button.x, event.button.y);
        if (ToButton(event.button.button, button)) input_.SetButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL:
        input_.TurnWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        break;
      default: break;
    }
  }
}

// SDL's ticks count from its initialisation, so they read about 0 at start-up in every run
// and would seed every run alike. The monotonic clock counts from the machine's start and
// differs from run to run; like any 32-bit millisecond clock it wraps after 49.7 days.
std::uint32_t SdlPlatform::Milliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SdlPlatform::EndProgram(int /*exitCode*/) {
  CloseWindow();
}

void SdlPlatform::CloseWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);  // frees its surface too
  window_ = nullptr;
  surface_ = nullptr;
  compositor_.Forget();
  if (videoStarted_) SDL_Quit();
  videoStarted_ = false;
}

}  // namespace pigmora
