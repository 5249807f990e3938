// The platform in a web page, compiled to WebAssembly: the window is a canvas element, images
// are drawn into it by the page's 2-D context at the nearest texel, input is kept from the
// page's events, and the paced present runs in animation callbacks (see AnimationFramePacer):
// the entry point asks FrameDue for every callback and runs a frame only when it says so.
// The canvas keeps its size where the view has room for it and is shown smaller, in whole
// device pixels per drawn texel, where it has not; pointers of every kind reach the input as the
// mouse (see PointerGestures), and the page's controls choose what a single pointer's drag holds
// and press keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation_frame_pacer.h"
#include "platform/backend_base.h"
#include "platform/draw_tint.h"
#include "platform/pointer_gestures.h"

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
  void OnPointer(const PointerReport& report) { gestures_.Handle(report, input_); }
  // The view is `width` CSS pixels wide at `devicePixelRatio` device pixels per CSS pixel.
  void OnView(double width, double devicePixelRatio);
  // A control of the page chose the button that a single pointer's drag holds.
  void OnChoose(int button);
  // A control of the page pressed a key.
  void OnKeyControl(int keyCode) { input_.PressKey(keyCode); }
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
  void PlaceCanvas();
  std::uint32_t ClockReading(double performanceMilliseconds) const;

  std::string canvasSelector_;
  std::string title_;
  bool open_ = false;
  int windowWidth_ = 0;
  float texelSide_ = 1;  // window pixels a side of the latest drawn texel
  double viewWidth_ = 0;
  double devicePixelRatio_ = 1;
  PointerGestures gestures_{0};
  std::vector<std::vector<Slot>> slots_;  // [image][frame]
  std::vector<std::uint8_t> staging_;
  AnimationFramePacer pacer_;
  std::uint32_t callbackTime_ = 0;
  double wheelRemainder_ = 0;
  double clockOffset_;  // epoch milliseconds at the performance clock's zero
};

}  // namespace pigmora
