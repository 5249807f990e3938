// The drawing half of the platform: what code outside the frame loop may draw with.
// Kept apart from the window and input services so that the colour library can set the
// drawing colour without depending on any window system.
#pragma once

namespace pigmora {

// Identifies an image created by the platform; valid for the platform's lifetime.
using ImageHandle = int;

class DrawService {
 public:
  virtual ~DrawService() = default;

  // Scale applied to later image draws; an image's extent is its size times the scale.
  virtual void SetDrawScale(float scaleX, float scaleY) = 0;
  // Colour (each 0..255) applied to all later drawing; white leaves images unchanged.
  virtual void SetDrawColor(int red, int green, int blue) = 0;
  // Draws frame `frame` of `image` with its top-left corner at client pixel (x, y), with mask
  // blending: pixels whose alpha is below one half are skipped, the rest replace the screen.
  virtual void DrawImage(ImageHandle image, int frame, float x, float y) = 0;
};

}  // namespace pigmora
