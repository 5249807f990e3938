// The images a platform has created: their pixel buffers (RGBA32, alignment 4, one per
// frame, kept for the platform's lifetime) and whether a write lock has changed them since
// they were last shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/platform.h"

namespace pigmora {

class ImageStore {
 public:
  ImageHandle Create(const ImageSettings& settings);
  Pixmap& Lock(ImageHandle image, int frame, bool write);
  Pixmap& Frame(ImageHandle image, int frame);
  const ImageSettings& Settings(ImageHandle image) const { return images_.at(Index(image)).settings; }
  // True once after a write lock of the frame: the next draw must upload it.
  bool TakeChanged(ImageHandle image, int frame);
  bool Contains(ImageHandle image) const { return image >= 0 && Index(image) < images_.size(); }

 private:
  struct Image {
    ImageSettings settings;
    std::vector<std::unique_ptr<Pixmap>> frames;
    std::vector<bool> changed;
  };
  static std::size_t Index(ImageHandle image) { return static_cast<std::size_t>(image); }
  std::vector<Image> images_;
};

}  // namespace pigmora
