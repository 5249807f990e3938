// The platform in a web page, compiled to WebAssembly: the window is a canvas element, images
// are drawn into it by the page's 2-D context at the nearest texel, input is kept from the
// page's events, and the paced present runs in animation callbacks (see AnimationFramePacer):
// the entry point asks FrameDue for every callback and runs a frame only when it says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation_frame_pacer.h"
#include "platform/backend_base.h"
#include "platform/draw_tint.h"

namespace pigmora {

class WebPlatform final : public BackendBase {
 public:
  // `canvasSelector` names the page's canvas element, "#canvas" say.
  explicit WebPlatform(std::string canvasSelector);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Called at the start of every animation callback with its time stamp (milliseconds on the
  // page's performance clock): true when the callback should run a frame.
  bool FrameDue(double callbackTime);

  void SetTitle(std::string_view title) override { title_ = title; }
  bool OpenWindow(const WindowSettings& settings, std::string& error) override;
  // Also makes the page's copy of each frame.
  ImageHandle CreateImage(const ImageSettings& settings) override;
  void DrawImage(ImageHandle image, int frame, float x, float y) override;
  void PresentPaced() override;
  void EndProgram(int exitCode) override;

  std::uint32_t Milliseconds() override;

  // --- Called from the page's event handlers ---
  void OnButton(int domButton, bool down, int x, int y);
  void OnPointerMove(int x, int y) { input_.MovePointer(x, y); }
  void OnWheel(double delta, unsigned long deltaMode);
  // True when the page should not act on the key itself (space would scroll it).
  bool OnKeyDown(unsigned long keyCode, bool repeat);
  void OnActivationChange();

 private:
  struct Slot {  // one image frame as the page holds it
    int pageImage = -1;
    DrawTint uploadedWith;
    bool uploaded = false;
  };

  void Upload(ImageHandle image, int frame, Slot& slot);
  void ListenForInput();
  std::uint32_t ClockReading(double performanceMilliseconds) const;

  std::string canvasSelector_;
  std::string title_;
  bool open_ = false;
  std::vector<std::vector<Slot>> slots_;  // [image][frame]
  std::vector<std::uint8_t> staging_;
  AnimationFramePacer pacer_;
  std::uint32_t callbackTime_ = 0;
  double wheelRemainder_ = 0;
  double clockOffset_;  // epoch milliseconds at the performance clock's zero
};

}  // namespace pigmora
