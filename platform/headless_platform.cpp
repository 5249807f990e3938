/*
 * Keeps the state of a window in memory, counting draws and, while keepDrawCalls_ is set,
 * recording each with the current scale and colour. Presenting moves the clock now_ on by the
 * pacer's delay instead of waiting, and OpenWindow starts the pacer from that clock.
 */
#include "platform/headless_platform.h"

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

Pixmap& HeadlessPlatform::LockImage(ImageHandle image, int frame, bool /*read*/, bool write) {
  return images_.Lock(image, frame, write);
}

void HeadlessPlatform::SetDrawScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

void HeadlessPlatform::SetDrawColor(int red, int green, int blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
}

void HeadlessPlatform::DrawImage(ImageHandle image, int frame, float x, float y) {
  // TakeChanged clears the mark, so two draws after one write lock count one upload.
  if (images_.TakeChanged(image, frame)) ++uploads_;
  ++drawCount_;
  if (keepDrawCalls_) drawCalls_.push_back({image, frame, x, y, scaleX_, scaleY_, red_, green_, blue_});
}

void HeadlessPlatform::PresentPaced() {
  now_ += pacer_.NextFrameDelay(now_);
  ++presentCount_;
  if (keepDrawCalls_) presentTimes_.push_back(now_);
  // Runs last, so the callback sees the advanced clock and count.
  if (onPresent_) onPresent_(*this);
}

void HeadlessPlatform::EndProgram(int exitCode) {
  exitCode_ = exitCode;
  windowOpen_ = false;
}

}  // namespace pigmora
