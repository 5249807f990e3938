/*
 * Stores each image at the vector index that is its handle. Write locks mark a frame changed, and
 * TakeChanged reports and clears that mark.
 */
#include "platform/image_store.h"

#include <algorithm>

namespace pigmora {

ImageHandle ImageStore::Create(const ImageSettings& settings) {
  Image image{settings, {}, {}};
  const int frames = std::max(settings.frames, 1);
  for (int i = 0; i < frames; ++i) {
    // Held by pointer, so references from Lock survive growth of images_.
    image.frames.push_back(std::make_unique<Pixmap>(settings.width, settings.height, RGBA32, 4));
  }
  // Starts changed, so a frame never locked is still uploaded at its first draw.
  image.changed.assign(static_cast<std::size_t>(frames), true);
  images_.push_back(std::move(image));
  return static_cast<ImageHandle>(images_.size() - 1);
}

Pixmap& ImageStore::Frame(ImageHandle image, int frame) {
  return *images_.at(Index(image)).frames.at(static_cast<std::size_t>(frame));
}

Pixmap& ImageStore::Lock(ImageHandle image, int frame, bool write) {
  Pixmap& pixels = Frame(image, frame);
  // Frame has already range-checked both indices.
  if (write) images_[Index(image)].changed[static_cast<std::size_t>(frame)] = true;
  return pixels;
}

bool ImageStore::TakeChanged(ImageHandle image, int frame) {
  auto&& flag = images_.at(Index(image)).changed.at(static_cast<std::size_t>(frame));
  const bool changed = flag;
  flag = false;
  return changed;
}

}  // namespace pigmora
