// What every backend does alike, written once: the images it creates live in an ImageStore
// (every lock returns the frame's one buffer; a write lock marks it for the next draw), the draw
// scale and the draw tint are kept for later draws, and the input service reads an InputState.
// A backend adds its window, its way of drawing, its present and its clock.
#pragma once

#include "platform/draw_tint.h"
#include "platform/image_store.h"
#include "platform/input_state.h"
#include "platform/platform.h"

namespace pigmora {

class BackendBase : public InputStatePlatform {
 public:
  ImageHandle CreateImage(const ImageSettings& settings) override { return images_.Create(settings); }
  Pixmap& LockImage(ImageHandle image, int frame, bool /*read*/, bool write) override {
    return images_.Lock(image, frame, write);
  }
  void UnlockImage(ImageHandle, int) override {}
  void SetDrawScale(float scaleX, float scaleY) override {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
  }
  void SetDrawColor(int red, int green, int blue) override { tint_ = DrawTint::Limited(red, green, blue); }

 protected:
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  const DrawTint& Tint() const { return tint_; }

  ImageStore images_;

 private:
  float scaleX_ = 1;
  float scaleY_ = 1;
  DrawTint tint_;
};

}  // namespace pigmora
