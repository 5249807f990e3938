// The platform on SDL2: a fixed, centred window whose back buffer is SDL's window surface,
// images drawn into it by our own compositor, input kept from SDL's events, and the paced
// present. No renderer and no graphics driver are loaded: under a software-only X server the
// driver would cost several times the toy's own work in every frame, and most of its memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/frame_compositor.h"
#include "platform/frame_pacer.h"
#include "platform/image_store.h"
#include "platform/input_state.h"
#include "platform/platform.h"

struct SDL_Window;
struct SDL_Surface;

namespace pigmora {

class SdlPlatform final : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void SetTitle(std::string_view title) override { title_ = title; }
  bool OpenWindow(const WindowSettings& settings, std::string& error) override;
  ImageHandle CreateImage(const ImageSettings& settings) override;
  Pixmap& LockImage(ImageHandle image, int frame, bool read, bool write) override;
  void UnlockImage(ImageHandle, int) override {}
  void SetDrawScale(float scaleX, float scaleY) override;
  void SetDrawColor(int red, int green, int blue) override;
  void DrawImage(ImageHandle image, int frame, float x, float y) override;
  void PresentPaced() override;
  bool CloseRequested() override;
  void EndProgram(int exitCode) override;

  int KeyHits(int keyCode) override;
  int PointerX() override;
  int PointerY() override;
  int Wheel() override;
  int ButtonDown(MouseButton button) override;
  std::uint32_t Milliseconds() override;

 private:
  void PumpEvents();
  bool BackBuffer(DrawTarget& target);
  void CloseWindow();

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the back buffer the compositor last drew into
  bool videoStarted_ = false;
  ImageStore images_;
  FrameCompositor compositor_;
  InputState input_;
  FramePacer pacer_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  DrawColor color_;
};

}  // namespace pigmora
