// Every conversion of the colour library on raw float bit patterns. Beyond the sanitizers'
// checks it asserts what must hold for any input: the batch forms equal the single-colour
// functions bit for bit, packing keeps alpha clear, the integer forms agree, the drawing
// colour stays in 0..255, and colours inside 0..1 survive each round trip.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "fuzz/fuzz_input.h"
#include "tests/colormodels/round_trips.h"

namespace pigmora {
namespace {

using Single = ColorTriple (*)(const ColorTriple&);
using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);

struct Conversion {
  Single single;
  Batch batch;
};

#define PIGMORA_CONVERSION(name, ...) Conversion{static_cast<Single>(&name), static_cast<Batch>(&name)},
const Conversion kConversions[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_CONVERSION)};
#undef PIGMORA_CONVERSION

class RecordingDraw final : public DrawService {
 public:
  void SetDrawScale(float, float) override {}
  void SetDrawColor(int red, int green, int blue) override {
    for (int channel : {red, green, blue}) {
      if (channel < 0 || channel > 255) std::abort();
    }
  }
  void DrawImage(ImageHandle, int, float, float) override {}
};

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

void CheckIntegerForms(const ColorTriple& rgb) {
  const std::uint32_t packed = RGBToPacked(rgb);
  Require(packed <= 0x00FFFFFFu);
  const IntTriple ints = RGBToInts(rgb);
  const ByteTriple bytes = RGBToBytes(rgb);
  for (int i = 0; i < 3; ++i)
    Require(bytes[static_cast<std::size_t>(i)] == static_cast<std::uint8_t>(ints[static_cast<std::size_t>(i)]));
  Require(RedToInt(rgb) == ints[0] && GreenToInt(rgb) == ints[1] && BlueToInt(rgb) == ints[2]);
  Require(RGBToPacked(PackedToRGB(packed)) == packed);
  RecordingDraw draw;
  SetDrawColorRGB(draw, rgb);
  static_cast<void>(IntsToRGB(ints[0], ints[1], ints[2]));
  static_cast<void>(HueToChannel(rgb[0], rgb[1], rgb[2]));
}

void CheckBatches(const std::vector<ColorTriple>& colors) {
  std::vector<ColorTriple> out(colors.size());
  for (const Conversion& conversion : kConversions) {
    conversion.batch(colors, out);
    for (std::size_t i = 0; i < colors.size(); ++i) {
      const ColorTriple single = conversion.single(colors[i]);
      Require(SameBits(&single, &out[i], sizeof single));
    }
    std::vector<ColorTriple> inPlace = colors;  // in and out may be the same memory
    conversion.batch(inPlace, inPlace);
    Require(SameBits(inPlace.data(), out.data(), out.size() * sizeof(ColorTriple)));
  }
  std::vector<std::uint32_t> packed(colors.size());
  RGBToPacked(colors, packed);
  for (std::size_t i = 0; i < colors.size(); ++i) Require(packed[i] == RGBToPacked(colors[i]));
}

void CheckQuads(const ColorQuad& cmyk, const ColorTriple& rgb) {
  static_cast<void>(CMYKToRGB(cmyk));
  static_cast<void>(CMYKToCMY(cmyk));
  const ColorQuad fromRgb = RGBToCMYK(rgb);
  const ColorQuad fromCmy = CMYToCMYK(RGBToCMY(rgb));
  Require(SameBits(&fromRgb, &fromCmy, sizeof fromRgb));
}

// Colours inside 0..1 come back from every model within the tolerance the tests' table gives
// it; the fuzzer tries the colours between the tests' grid points.
void CheckRoundTrips(const ColorTriple& raw) {
  ColorTriple rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!std::isfinite(raw[i])) return;
    rgb[i] = std::fabs(std::fmod(raw[i], 1.0f));
  }
  for (const testing::RoundTrip& trip : testing::kRoundTrips) {
    const ColorTriple back = trip.back(trip.forward(rgb));
    for (std::size_t i = 0; i < 3; ++i) Require(std::fabs(double{back[i]} - double{rgb[i]}) <= trip.tolerance);
  }
}

}  // namespace
}  // namespace pigmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pigmora;
  fuzz::FuzzInput input(data, size);
  std::vector<ColorTriple> colors;
  do {
    colors.push_back({input.Float(), input.Float(), input.Float()});
  } while (!input.Empty() && colors.size() < 16);
  for (const ColorTriple& color : colors) {
    CheckIntegerForms(color);
    CheckRoundTrips(color);
    CheckQuads({color[0], color[1], color[2], color[0] * 0.5f}, color);
  }
  CheckBatches(colors);
  return 0;
}
