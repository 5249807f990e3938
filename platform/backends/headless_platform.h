// A platform without a window, for tests: input is scripted through Input(), the millisecond
// clock is virtual and advanced by the paced present (and by AdvanceClock), images live in
// memory, and every draw and present is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend_base.h"
#include "platform/frame_pacer.h"

namespace pigmora {

struct DrawCall {
  ImageHandle image;
  int frame;
  float x;
  float y;
  float scaleX;
  float scaleY;
  // The draw tint as the backends apply it, each channel limited to 0..255.
  int red;
  int green;
  int blue;
};

class HeadlessPlatform final : public BackendBase {
 public:
  explicit HeadlessPlatform(std::uint32_t startMilliseconds = 0) : now_(startMilliseconds) {}

  // --- Scripting and inspection for tests ---
  InputState& Input() { return input_; }
  void AdvanceClock(std::uint32_t milliseconds) { now_ += milliseconds; }
  // Called after each present, as the frame ends: the place to script the next frame's input
  // or to raise a close request "during" a frame.
  void OnPresent(std::function<void(HeadlessPlatform&)> hook) { onPresent_ = std::move(hook); }
  // Makes OpenWindow fail with `reason`, as a machine without a display would.
  void FailOpenWindow(std::string reason) { openFailure_ = std::move(reason); }
  // When false, draw calls are counted but not kept (long runs).
  void KeepDrawCalls(bool keep) { keepDrawCalls_ = keep; }

  const std::string& Title() const { return title_; }
  bool WindowOpen() const { return windowOpen_; }
  const WindowSettings& Window() const { return window_; }
  const std::vector<DrawCall>& DrawCalls() const { return drawCalls_; }
  std::uint64_t DrawCount() const { return drawCount_; }
  // Clock readings at which each frame was presented.
  const std::vector<std::uint32_t>& PresentTimes() const { return presentTimes_; }
  std::uint64_t PresentCount() const { return presentCount_; }
  std::optional<int> ExitCode() const { return exitCode_; }
  Pixmap& ImagePixels(ImageHandle image, int frame = 0) { return images_.Frame(image, frame); }
  // How many draw calls have read an image frame since it was last written through a lock.
  std::uint64_t Uploads() const { return uploads_; }

  // --- Platform ---
  void SetTitle(std::string_view title) override { title_ = title; }
  bool OpenWindow(const WindowSettings& settings, std::string& error) override;
  void DrawImage(ImageHandle image, int frame, float x, float y) override;
  void PresentPaced() override;
  void EndProgram(int exitCode) override;

  std::uint32_t Milliseconds() override { return now_; }

 private:
  FramePacer pacer_;
  std::uint32_t now_;
  std::string title_;
  WindowSettings window_;
  bool windowOpen_ = false;
  std::optional<std::string> openFailure_;
  bool keepDrawCalls_ = true;
  std::vector<DrawCall> drawCalls_;
  std::uint64_t drawCount_ = 0;
  std::uint64_t uploads_ = 0;
  std::vector<std::uint32_t> presentTimes_;
  std::uint64_t presentCount_ = 0;
  std::optional<int> exitCode_;
  std::function<void(HeadlessPlatform&)> onPresent_;
};

}  // namespace pigmora
