// Draws images into a window's back buffer in software: nearest-texel enlargement, mask
// blending and the drawing colour, written straight into the pixels the window shows. No
// graphics driver is involved, so the running program keeps neither a driver's memory nor its
// per-frame work.
//
// A destination pixel (px, py) is covered when its centre lies inside the drawn rectangle
// [x, x + width * scaleX) x [y, y + height * scaleY), and shows the texel
// (floor((px + 0.5 - x) / scaleX), floor((py + 0.5 - y) / scaleY)). At a whole-numbered position
// and scale 4 that is texel (px / 4, py / 4): each texel a sharp 4 x 4 block.
//
// Drawing a source row again over its own earlier drawing changes nothing: each pixel it writes
// already holds that value and each it skips was skipped before. So when a draw repeats the
// previous one's placement, colour and target, only the rows whose texels changed since are
// written.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_tint.h"
#include "platform/pixmap.h"

namespace pigmora {

// How the target packs a colour into a pixel of 2 or 4 bytes, in the machine's byte order: each
// 8-bit channel loses its `loss` low bits and lands at its `shift`; `alphaMask` is set in every
// pixel written, which is opaque.
struct TargetFormat {
  int bytesPerPixel = 4;
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  int redLoss = 0;
  int greenLoss = 0;
  int blueLoss = 0;
  std::uint32_t alphaMask = 0;

  bool operator==(const TargetFormat&) const = default;
};

// The back buffer drawn into; its pixels stay the caller's.
struct DrawTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from one row to the next
  TargetFormat format;

  bool operator==(const DrawTarget&) const = default;
};

// Where an image lands: its top-left corner at client pixel (x, y), its extent its size times
// the scale.
struct Placement {
  float x = 0;
  float y = 0;
  float scaleX = 1;
  float scaleY = 1;

  bool operator==(const Placement&) const = default;
};

class FrameCompositor {
 public:
  // Draws `image` with mask blending: texels with alpha below one half are skipped, the rest
  // replace the target's pixels. A rectangle that is empty, not finite or off the target draws
  // nothing.
  void Draw(const DrawTarget& target, const Pixmap& image, const Placement& placement, const DrawTint& color);

  // The target's pixels are no longer the last draw's (a new back buffer, or someone else drew
  // on it): the next draw writes every pixel it covers.
  void Forget() { last_ = {}; }

  // Destination rows written by the last draw, for measuring what repeated draws save.
  int RowsWritten() const { return rowsWritten_; }

 private:
  // What the previous draw wrote and from which texels, to find the rows a repeat must write.
  struct LastDraw {
    bool valid = false;
    DrawTarget target;
    Placement placement;
    DrawTint color;
    int width = 0;
    int height = 0;
    int format = 0;
    int pitch = 0;
    std::vector<std::uint8_t> bytes;  // the image's pixels as drawn
  };

  bool RepeatsLastDraw(const DrawTarget& target, const Pixmap& image, const Placement& placement,
                       const DrawTint& color) const;
  bool RowChanged(const Pixmap& image, int row) const;
  bool Cover(const DrawTarget& target, const Pixmap& image, const Placement& placement);
  void PackRow(const Pixmap& image, int row, const TargetFormat& format, const DrawTint& color);
  void StoreRow(const DrawTarget& target, int destinationY) const;
  void Remember(const DrawTarget& target, const Pixmap& image, const Placement& placement, const DrawTint& color);

  LastDraw last_;
  std::vector<int> sourceColumn_;         // texel column of each covered destination column
  std::vector<int> sourceRow_;            // texel row of each destination row, -1 if not covered
  int firstColumn_ = 0;                   // first covered destination column
  std::vector<std::uint32_t> texels_;     // one image row in the target's format
  std::vector<std::uint8_t> texelShown_;  // 1 where that row's texel is drawn, 0 where masked out
  std::vector<std::uint32_t> packedRow_;  // one destination row in the target's format
  std::vector<std::uint8_t> shownRow_;    // 1 where that row is drawn
  bool rowFullyShown_ = false;
  int rowsWritten_ = 0;
};

}  // namespace pigmora
