// Setting the drawing colour from float RGB, for the toy and its drawing service (not part of the
// installed library). Each channel becomes channel * 255 truncated toward zero (NaN gives 0), then
// limited to 0..255, as the drawing service expects.
#pragma once

#include "colormodels/types.h"
#include "platform/draw_service.h"

namespace pigmora {

// Sets the colour of all later drawing from red, green and blue in 0..1; values outside are
// clamped after scaling, so (-0.5, 0.5, 2.0) sets (0, 127, 255).
void SetDrawColorFloats(DrawService& draw, float red, float green, float blue);
// SetDrawColorFloats with elements 0, 1 and 2 of `rgb`.
void SetDrawColorRGB(DrawService& draw, const ColorTriple& rgb);

}  // namespace pigmora
