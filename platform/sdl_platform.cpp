#include "platform/sdl_platform.h"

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

// A streaming texture for one image frame, sampled at the nearest texel and blended by alpha
// (which the upload makes 0 or 255, giving mask blending).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const ImageSettings& settings) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, settings.width, settings.height);
  if (texture != nullptr) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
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
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    CloseWindow();
    return false;
  }
  for (std::size_t image = 0; image < textures_.size(); ++image) {
    for (SDL_Texture*& texture : textures_[image]) {
      texture = MakeTexture(renderer_, images_.Settings(static_cast<ImageHandle>(image)));
    }
  }
  pacer_.Start(SDL_GetTicks());
  return true;
}

ImageHandle SdlPlatform::CreateImage(const ImageSettings& settings) {
  const ImageHandle image = images_.Create(settings);
  textures_.emplace_back(static_cast<std::size_t>(settings.frames < 1 ? 1 : settings.frames), nullptr);
  if (renderer_ != nullptr) {
    for (SDL_Texture*& texture : textures_.back()) texture = MakeTexture(renderer_, settings);
  }
  return image;
}

Pixmap& SdlPlatform::LockImage(ImageHandle image, int frame, bool /*read*/, bool write) {
  return images_.Lock(image, frame, write);
}

void SdlPlatform::SetDrawScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

void SdlPlatform::SetDrawColor(int red, int green, int blue) {
  red_ = static_cast<std::uint8_t>(red < 0 ? 0 : red > 255 ? 255 : red);
  green_ = static_cast<std::uint8_t>(green < 0 ? 0 : green > 255 ? 255 : green);
  blue_ = static_cast<std::uint8_t>(blue < 0 ? 0 : blue > 255 ? 255 : blue);
}

// Mask blending: a pixel with alpha below one half is not drawn, any other replaces the screen
// pixel. The texture blends by alpha, so the upload makes each alpha 0 or 255.
void SdlPlatform::Upload(ImageHandle image, int frame) {
  const Pixmap& pixels = images_.Frame(image, frame);
  SDL_Texture* texture = textures_[static_cast<std::size_t>(image)][static_cast<std::size_t>(frame)];
  staging_.assign(pixels.Data(), pixels.Data() + pixels.Capacity());
  for (std::size_t alpha = 3; alpha < staging_.size(); alpha += 4) {
    staging_[alpha] = staging_[alpha] < 128 ? 0 : 255;
  }
  SDL_UpdateTexture(texture, nullptr, staging_.data(), pixels.Pitch());
}

void SdlPlatform::DrawImage(ImageHandle image, int frame, float x, float y) {
  if (renderer_ == nullptr || !images_.Contains(image)) return;
  if (images_.TakeChanged(image, frame)) Upload(image, frame);
  SDL_Texture* const texture = textures_[static_cast<std::size_t>(image)][static_cast<std::size_t>(frame)];
  const ImageSettings& settings = images_.Settings(image);
  SDL_SetTextureColorMod(texture, red_, green_, blue_);
  const SDL_FRect target{x, y, static_cast<float>(settings.width) * scaleX_,
                         static_cast<float>(settings.height) * scaleY_};
  SDL_RenderCopyF(renderer_, texture, nullptr, &target);
}

void SdlPlatform::PresentPaced() {
  const std::uint32_t delay = pacer_.NextFrameDelay(SDL_GetTicks());
  if (delay > 0) SDL_Delay(delay);
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    MouseButton button{};
    switch (event.type) {
      case SDL_QUIT: input_.RequestClose(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) input_.RequestClose();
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

bool SdlPlatform::CloseRequested() {
  PumpEvents();
  return input_.TakeCloseRequest();
}

int SdlPlatform::KeyHits(int keyCode) {
  PumpEvents();
  return input_.TakeKeyHits(keyCode);
}

int SdlPlatform::PointerX() {
  PumpEvents();
  return input_.PointerX();
}

int SdlPlatform::PointerY() {
  PumpEvents();
  return input_.PointerY();
}

int SdlPlatform::Wheel() {
  PumpEvents();
  return input_.Wheel();
}

int SdlPlatform::ButtonDown(MouseButton button) {
  PumpEvents();
  return input_.ButtonDown(button);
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
  for (auto& frames : textures_) {
    for (SDL_Texture*& texture : frames) {
      if (texture != nullptr) SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_Quit();
  videoStarted_ = false;
}

}  // namespace pigmora
