#include "colormodels/toy/draw_color.h"

#include <algorithm>

#include "colormodels/packing.h"

namespace pigmora {

namespace {

int ChannelToDrawLevel(float channel) {
  return std::clamp(ChannelToInt(channel), 0, 255);
}

}  // namespace

void SetDrawColorFloats(DrawService& draw, float red, float green, float blue) {
  draw.SetDrawColor(ChannelToDrawLevel(red), ChannelToDrawLevel(green), ChannelToDrawLevel(blue));
}

void SetDrawColorRGB(DrawService& draw, const ColorTriple& rgb) {
  SetDrawColorFloats(draw, rgb[0], rgb[1], rgb[2]);
}

}  // namespace pigmora
