// Every conversion of the colour library on raw float bit patterns. Beyond the sanitizers'
// checks it asserts what must hold for any input: the batch forms equal the single-colour
// functions bit for bit, packing keeps alpha clear, the integer forms agree, the drawing
// colour stays in 0..255, and colours inside 0..1 survive each round trip. Some inputs also
// build a batch large enough to be split over every core: the parallel forms, handed the same
// spans as the one-thread forms, must refuse what those refuse and otherwise write the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/toy/draw_color.h"
#include "colormodels/toy/hsl_to_packed.h"
#include "fuzz/fuzz_input.h"
#include "parallel/colormodels.h"
#include "tests/colormodels/round_trips.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using testing::SameBits;
using Single = ColorTriple (*)(const ColorTriple&);
using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);
using SplitBatch = void (*)(Parallel, std::span<const ColorTriple>, std::span<ColorTriple>);

struct Conversion {
  Single single;
  Batch batch;
  SplitBatch split;
};

#define PIGMORA_CONVERSION(name, ...) \
  Conversion{static_cast<Single>(&name), static_cast<Batch>(&name), static_cast<SplitBatch>(&name)},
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
      Require(SameBits(single, out[i]));
    }
    std::vector<ColorTriple> inPlace = colors;  // in and out may be the same memory
    conversion.batch(inPlace, inPlace);
    Require(SameBits(inPlace, out));
  }
  std::vector<std::uint32_t> packed(colors.size());
  RGBToPacked(colors, packed);
  for (std::size_t i = 0; i < colors.size(); ++i) Require(packed[i] == RGBToPacked(colors[i]));
  HSLToPacked(colors, packed);
  for (std::size_t i = 0; i < colors.size(); ++i) Require(packed[i] == RGBToPacked(HSLToRGB(colors[i])));
}

void CheckQuads(const ColorQuad& cmyk, const ColorTriple& rgb) {
  static_cast<void>(CMYKToRGB(cmyk));
  static_cast<void>(CMYKToCMY(cmyk));
  const ColorQuad fromRgb = RGBToCMYK(rgb);
  const ColorQuad fromCmy = CMYToCMYK(RGBToCMY(rgb));
  Require(SameBits(fromRgb, fromCmy));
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

// Where the output of a large batch goes. Triples share one buffer with their input, which
// starts it: `shift` colours on, so 0 is in place, less than the batch overlaps it partly and
// the batch's length or more is apart. The output is `extra` colours longer than the input, or
// shorter when negative.
struct Placement {
  std::size_t shift = 0;
  std::ptrdiff_t extra = 0;
};

Placement ReadPlacement(fuzz::FuzzInput& input, std::size_t size) {
  Placement placement;
  switch (input.IntIn(0, 3)) {
    case 0: placement.shift = 0; break;
    case 1: placement.shift = static_cast<std::size_t>(input.IntIn(1, static_cast<int>(size) - 1)); break;
    default: placement.shift = size + static_cast<std::size_t>(input.IntIn(0, 3)); break;
  }
  if (input.IntIn(0, 3) == 0) placement.extra = input.IntIn(-2, 2);
  return placement;
}

std::size_t OutputSize(std::size_t size, const Placement& placement) {
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(size) + placement.extra);
}

// Whether `convert` refused its spans; any other exception escapes and is reported.
template <class Convert>
bool Refuses(const Convert& convert) {
  try {
    convert();
  } catch (const std::invalid_argument&) {
    return true;
  }
  return false;
}

// Both forms of a conversion on buffers that start equal to `start`: they refuse alike, a
// refusal writes nothing, and otherwise they leave the same bytes. `run(split, buffer)` calls
// the parallel form when `split` is true, the one-thread form otherwise, on `buffer`.
template <class Element, class Run>
void RequireSameOutcome(const std::vector<Element>& start, const Run& run) {
  std::vector<Element> oneThread = start;
  std::vector<Element> overCores = start;
  const bool oneThreadRefuses = Refuses([&] { run(false, oneThread); });
  const bool overCoresRefuses = Refuses([&] { run(true, overCores); });
  Require(oneThreadRefuses == overCoresRefuses);
  Require(SameBits(oneThread, overCores));
  if (oneThreadRefuses) Require(SameBits(oneThread, start));
}

// `colors` repeated to some 40,000 to 70,000: several runs of the parallel split, whose run
// boundaries fall at different places for different sizes.
std::vector<ColorTriple> Tall(const std::vector<ColorTriple>& colors, fuzz::FuzzInput& input) {
  std::vector<ColorTriple> tall(static_cast<std::size_t>(input.IntIn(40000, 70000)));
  for (std::size_t i = 0; i < tall.size(); ++i) tall[i] = colors[i % colors.size()];
  return tall;
}

// One conversion, picked by the input, of a large batch built from `colors`, with its output
// placed as the input says. One past the last triple conversion picks the packed form, whose
// output never shares the colours' memory here: the parallel form refuses even an output at the
// input's start, which the one-thread form takes.
void CheckSplit(const std::vector<ColorTriple>& colors, fuzz::FuzzInput& input) {
  const auto pick = static_cast<std::size_t>(input.IntIn(0, static_cast<int>(std::size(kConversions))));
  const std::vector<ColorTriple> tall = Tall(colors, input);
  const Placement placement = ReadPlacement(input, tall.size());
  const std::size_t outSize = OutputSize(tall.size(), placement);
  if (pick == std::size(kConversions)) {
    RequireSameOutcome(std::vector<std::uint32_t>(outSize), [&](bool split, std::vector<std::uint32_t>& packed) {
      split ? RGBToPacked(parallel, tall, packed) : RGBToPacked(tall, packed);
    });
    return;
  }
  const Conversion& conversion = kConversions[pick];
  std::vector<ColorTriple> buffer = tall;
  buffer.resize(std::max(tall.size(), placement.shift + outSize), ColorTriple{0.5f, 0.25f, 0.75f});
  RequireSameOutcome(buffer, [&](bool split, std::vector<ColorTriple>& memory) {
    const std::span<ColorTriple> in = std::span(memory).first(tall.size());
    const std::span<ColorTriple> out = std::span(memory).subspan(placement.shift, outSize);
    split ? conversion.split(parallel, in, out) : conversion.batch(in, out);
  });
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
  // The large batches are slow to fuzz, so only some inputs ask for them.
  if (input.IntIn(0, 7) == 7) CheckSplit(colors, input);
  return 0;
}
