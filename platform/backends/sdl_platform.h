// The platform on SDL2: a fixed, centred window whose back buffer is SDL's window surface,
// images drawn into it by our own compositor, input kept from SDL's events, and the paced
// present. No renderer and no graphics driver are loaded: under a software-only X server the
// driver would cost several times the toy's own work in every frame, and most of its memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend_base.h"
#include "platform/frame_compositor.h"
#include "platform/frame_pacer.h"

struct SDL_Window;
struct SDL_Surface;

namespace pigmora {

class SdlPlatform final : public BackendBase {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void SetTitle(std::string_view title) override { title_ = title; }
  bool OpenWindow(const WindowSettings& settings, std::string& error) override;
  void DrawImage(ImageHandle image, int frame, float x, float y) override;
  void PresentPaced() override;
  void EndProgram(int exitCode) override;
  std::uint32_t Milliseconds() override;

 private:
  void HandlePendingEvents() override;
  bool BackBuffer(DrawTarget& target);
  void CloseWindow();

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the back buffer the compositor last drew into
  bool videoStarted_ = false;
  FrameCompositor compositor_;
  FramePacer pacer_;
};

}  // namespace pigmora
