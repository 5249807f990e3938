// Internal: pieces shared by the hue-based models (HSL, HSV, HCY): the largest and smallest channel
// and the six-sector hue.
#pragma once

#include "colormodels/types.h"

namespace pigmora {

// Scans red, green, blue in that order and replaces only on a strictly larger (smaller) value,
// so a NaN red stays and a NaN green or blue is skipped.
inline float LargestChannel(const ColorTriple& rgb) {
  float largest = rgb[0];
  if (rgb[1] > largest) largest = rgb[1];
  if (rgb[2] > largest) largest = rgb[2];
  return largest;
}

inline float SmallestChannel(const ColorTriple& rgb) {
  float smallest = rgb[0];
  if (rgb[1] < smallest) smallest = rgb[1];
  if (rgb[2] < smallest) smallest = rgb[2];
  return smallest;
}

// Hue as a fraction of a turn, from the channel holding the maximum and the spread
// d = max - min (d != 0). h counts sixths of a turn: red is tested first, then green, so on a
// tie red wins over green and green over blue. A red maximum with g < b lies between magenta
// and red, h = (g - b)/d + 6 in 5..6. Each formula is one double expression; h and h/6 are
// rounded to float where assigned.
inline float SixSectorHue(const ColorTriple& rgb, float max, float d) {
  const double red = rgb[0];
  const double green = rgb[1];
  const double blue = rgb[2];
  const double spread = d;
  float sixths = 0.0f;
  if (max == rgb[0]) {
    sixths = static_cast<float>(rgb[1] < rgb[2] ? (green - blue) / spread + 6.0 : (green - blue) / spread);
  } else if (max == rgb[1]) {
    sixths = static_cast<float>((blue - red) / spread + 2.0);
  } else {
    sixths = static_cast<float>((red - green) / spread + 4.0);
  }
  return static_cast<float>(static_cast<double>(sixths) / 6.0);
}

}  // namespace pigmora
