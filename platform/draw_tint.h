// The tint every backend applies to the images it draws, as DrawService::SetDrawColor sets it:
// each channel 0..255, asked for with any int and limited to that range; a texel's channels are
// multiplied by it (255 keeps them) and rounded to the nearest. One rule, so the desktop window
// and the web page show the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pigmora {

struct DrawTint {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;

  bool operator==(const DrawTint&) const = default;

  // The colour SetDrawColor(red, green, blue) asks for, each channel limited to 0..255.
  static DrawTint Limited(int red, int green, int blue) { return {Channel(red), Channel(green), Channel(blue)}; }

 private:
  static std::uint8_t Channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
};

// A texel channel (0..255) times the colour's channel, rounded to the nearest.
inline std::uint32_t Modulate(std::uint32_t channel, std::uint8_t factor) {
  return (channel * factor + 127) / 255;
}

}  // namespace pigmora
