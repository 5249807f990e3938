/*
 * Plays the part of a display in memory, counting draws and presents and adding each frame's delay
 * to a virtual clock instead of sleeping.
 */
#include "platform/backends/headless_platform.h"

namespace pigmora {

bool HeadlessPlatform::OpenWindow(const WindowSettings& settings, std::string& error) {
  if (openFailure_) {
    error = *openFailure_;
    return false;
  }
  window_ = settings;
  windowOpen_ = true;
  pacer_.Start(now_);
  return true;
}

void HeadlessPlatform::DrawImage(ImageHandle image, int frame, float x, float y) {
  if (images_.TakeChanged(image, frame)) ++uploads_;
  ++drawCount_;
  if (keepDrawCalls_)
    drawCalls_.push_back({image, frame, x, y, ScaleX(), ScaleY(), Tint().red, Tint().green, Tint().blue});
}

void HeadlessPlatform::PresentPaced() {
  now_ += pacer_.NextFrameDelay(now_);
  ++presentCount_;
  if (keepDrawCalls_) presentTimes_.push_back(now_);
  // Comes last so that the hook sees this frame's clock and count already updated.
  if (onPresent_) onPresent_(*this);
}

// Only records the code and marks the window closed; control returns to the caller.
void HeadlessPlatform::EndProgram(int exitCode) {
  exitCode_ = exitCode;
  windowOpen_ = false;
}

}  // namespace pigmora
