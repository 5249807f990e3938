// The vectorised batch kernels against the single-colour functions, bit for bit, for every
// instruction set this CPU runs: random colours in and far out of range, NaN of both signs,
// infinities, denormals, huge values, every block tail, and conversion in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/internal/batch.h"
#include "colormodels/kernels/kernels.h"
#include "colormodels/toy/hsl_to_packed.h"
#include "simd/instruction_sets.h"
#include "tests/colormodels/color_test_support.h"
#include "tests/support/awkward_components.h"
#include "tests/support/instruction_sets.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using testing::kInf;
using testing::kNaN;
using testing::PrintTo;

using colormodels_kernels::KernelTable;
using testing::FirstDifferentBits;
using testing::KernelsOfSet;
using KernelSets = std::vector<KernelsOfSet<KernelTable>>;

using Single = ColorTriple (*)(const ColorTriple&);

// Sizes around the vector widths (4, 8, 16 lanes) and the 256-colour block.
constexpr std::size_t kSizes[] = {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 255, 256, 257, 1000};

// The shared awkward components (tests/support/awkward_components.h) and the neighbours of each
// finite one, on either side of every threshold.
std::vector<float> AwkwardComponentsAndNeighbours() {
  std::vector<float> values = testing::AwkwardComponents();
  const std::size_t plain = values.size();
  for (std::size_t i = 0; i < plain; ++i) {
    if (!std::isfinite(values[i])) continue;
    values.push_back(std::nextafter(values[i], kInf));
    values.push_back(std::nextafter(values[i], -kInf));
  }
  return values;
}

// Colours whose components are drawn from: 0..1 (most), a wide band around it, awkward values
// and raw bit patterns; some colours are greys or have tied channels, which steer the hue
// branches.
std::vector<ColorTriple> MixedColors(std::size_t count, std::uint32_t seed) {
  const std::vector<float> awkward = AwkwardComponentsAndNeighbours();
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> wide(-2.0f, 3.0f);
  std::uniform_int_distribution<std::size_t> pickAwkward(0, awkward.size() - 1);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<std::uint32_t> bits;
  const auto component = [&]() -> float {
    const int k = kind(engine);
    if (k < 9) return unit(engine);
    if (k < 13) return wide(engine);
    if (k < 17) return awkward[pickAwkward(engine)];
    return std::bit_cast<float>(bits(engine));
  };
  std::vector<ColorTriple> colors(count);
  for (ColorTriple& color : colors) {
    color = {component(), component(), component()};
    if (kind(engine) == 0) color[1] = color[0];  // a tie
    if (kind(engine) == 0) color[2] = color[0];
  }
  return colors;
}

// A grid painted out of range: every channel in -1..2 in steps of 1/8, so grid cells with
// components below 0 and above 1 in every combination.
std::vector<ColorTriple> OutOfRangeGrid() {
  std::vector<ColorTriple> colors;
  for (int r = -8; r <= 16; ++r) {
    for (int g = -8; g <= 16; ++g) {
      for (int b = -8; b <= 16; ++b) colors.push_back({r / 8.0f, g / 8.0f, b / 8.0f});
    }
  }
  return colors;
}

// Every colour with channels from {-0, +0, 0.5, 1, -1}: the signed zeros of a difference and of
// the hue's offset (a -0 minus a +0 stays -0 only if every step keeps it), which random draws
// almost never pair up.
std::vector<ColorTriple> SignedZeroGrid() {
  const float values[] = {-0.0f, 0.0f, 0.5f, 1.0f, -1.0f};
  std::vector<ColorTriple> colors;
  for (const float r : values) {
    for (const float g : values) {
      for (const float b : values) colors.push_back({r, g, b});
    }
  }
  return colors;
}

// Hues i/6 of a turn for whole sixths i near 0, near +-2^23 (where the kernels stop taking hues
// in float) and spread between: the sector and its remainder by 6 at every distance.
std::vector<ColorTriple> WholeSixthsGrid() {
  constexpr int kModest = 1 << 23;
  std::vector<ColorTriple> colors;
  const auto add = [&](int i) {
    colors.push_back({static_cast<float>(i) / 6.0f, 0.75f, 0.5f});
    colors.push_back({static_cast<float>(-i) / 6.0f, 0.75f, 0.5f});
  };
  for (int i = 0; i < 3000; ++i) add(i);
  for (int i = kModest - 3000; i < kModest + 12; ++i) add(i);
  for (int i = 3000; i < kModest - 3000; i += 2003) add(i);
  return colors;
}

// HSL colours whose hue lies within a few floats of a sixth of a turn, from -7/6 to 2, where
// rounding h +- 1/3 puts two channels (below -5/6, three) on their ramps at once, each after a
// plain colour so that such colours share vector groups with colours that need one ramp; and
// lightnesses around 2^127, past which 2 l overflows a float.
std::vector<ColorTriple> SectorEdgeGrid() {
  std::vector<ColorTriple> colors;
  for (int sixth = -7; sixth <= 12; ++sixth) {
    float hue = static_cast<float>(sixth) / 6.0f;
    for (int step = 0; step < 4; ++step) hue = std::nextafter(hue, -kInf);
    for (int step = 0; step < 9; ++step, hue = std::nextafter(hue, kInf)) {
      colors.push_back({0.3f, 0.6f, 0.4f});
      colors.push_back({hue, 0.75f, 0.5f});
      colors.push_back({hue, 1.0f, 0.25f});
    }
  }
  const float limit = 0x1p127f;
  for (const float lightness : {limit, std::nextafter(limit, 0.0f), -limit, std::numeric_limits<float>::max()}) {
    for (const float hue : {0.1f, 0.0f, kNaN, -0.9f}) {
      colors.push_back({0.3f, 0.6f, 0.4f});
      colors.push_back({hue, 0.25f, lightness});
    }
  }
  return colors;
}

// Colours of every kind whose hues lie in 0..1, nearly all of them away from the sectors' edges,
// so that whole blocks of them go by their sector: HSLToRGB's kernels do so where six times the
// float hue lies at least 2^-16 from a whole number. Every 50th hue is one of those nearest an
// edge that still go by the sector. Every 500th colour is a full one (p = 0, q = 1, where a ramp
// a float off shows) whose hue lies within four floats of an edge, where two channels can be on
// their ramps; it sends its block the general way. Every 700th has a lightness whose float 2 l
// overflows, and every 900th is a grey of lightness -0.
std::vector<ColorTriple> InsideSectorColors(std::size_t count, std::uint32_t seed) {
  constexpr float kMargin = 0x1p-16f;
  std::vector<float> nearEdges;
  std::vector<float> atEdges;
  // The hues in 0..1 among the nine floats around `centre` whose six-fold lies at least `margin`
  // from the whole number `sixth`.
  const auto addAround = [](std::vector<float>& hues, float centre, int sixth, float margin) {
    float hue = centre;
    for (int step = 0; step < 4; ++step) hue = std::nextafter(hue, -kInf);
    for (int step = 0; step < 9; ++step, hue = std::nextafter(hue, kInf)) {
      const float offset = hue * 6.0f - static_cast<float>(sixth);
      if (hue >= 0.0f && hue < 1.0f && std::fabs(offset) >= margin) hues.push_back(hue);
    }
  };
  for (int sixth = 0; sixth <= 6; ++sixth) {
    addAround(atEdges, static_cast<float>(sixth) / 6.0f, sixth, 0.0f);
    addAround(nearEdges, (static_cast<float>(sixth) - kMargin) / 6.0f, sixth, kMargin);
    addAround(nearEdges, (static_cast<float>(sixth) + kMargin) / 6.0f, sixth, kMargin);
  }
  std::vector<ColorTriple> colors = MixedColors(count, seed);
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    colors[i][0] = unit(engine);
    if (i % 50 == 0) colors[i][0] = nearEdges[(i / 50) % nearEdges.size()];
    if (i % 500 == 499) colors[i] = {atEdges[(i / 500) % atEdges.size()], 1.0f, 0.5f};
    // Lightnesses whose float 2 l overflows while the double 2 l - q is a float.
    if (i % 700 == 350) colors[i] = {colors[i][0], 0.25f, (i % 1400 == 350) ? 0x1.8p127f : -0x1.8p127f};
    // Greys of lightness -0, where the sector steps alone would give +0 channels.
    if (i % 900 == 450) colors[i] = {colors[i][0], (i % 1800 == 450) ? 0.0f : -0.0f, -0.0f};
  }
  return colors;
}

// HSL's q = l (1 + s) below l = 1/2 and (l + s) - s l from there, in double and then float.
float DoubleRoundedQ(float saturation, float lightness) {
  const double s = saturation;
  const double l = lightness;
  return static_cast<float>(lightness < 0.5f ? l * (s + 1.0) : (l + s) - s * l);
}
// The same q rounded once from its exact value, l + s a.
float OnceRoundedQ(float saturation, float lightness) {
  return std::fmaf(saturation, lightness < 0.5f ? lightness : 1.0f - lightness, lightness);
}

// HSL colours whose saturation and lightness lie in 0..1 and whose hues lie well inside their
// sectors, so that whole blocks of them take HSLToRGB's float q. Saturations span the
// exponents down to 2^-40; most lightnesses are any float of 0..1. Every other colour has a
// saturation aimed at putting q on a midpoint between two floats, or a float off it, where
// rounding q's double once more than the exact value can change the float (see
// UnitRangeColors.HoldQsThatOneRoundingAndTwoGiveApart). Then the edges: s and l at 0, the
// smallest denormal, 2^-5, 1/2 and 1 and the floats beside them.
std::vector<ColorTriple> UnitRangeColors(std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<std::uint32_t> unitBits(0, std::bit_cast<std::uint32_t>(1.0f));
  std::uniform_int_distribution<int> exponent(0, 40);
  std::uniform_int_distribution<int> sector(0, 5);
  std::uniform_int_distribution<int> floatsOff(-2, 2);
  const auto hue = [&] { return (static_cast<float>(sector(engine)) + 0.1f + 0.8f * unit(engine)) / 6.0f; };
  const auto step = [](float value, int floats) {
    for (; floats != 0; floats += floats < 0 ? 1 : -1) value = std::nextafter(value, floats < 0 ? -kInf : kInf);
    return value;
  };
  std::vector<ColorTriple> colors;
  while (colors.size() < count) {
    const float lightness = (colors.size() % 4 == 0) ? unit(engine) : std::bit_cast<float>(unitBits(engine));
    const float saturation = std::ldexp(unit(engine), -exponent(engine));
    colors.push_back({hue(), saturation, lightness});
    const float a = lightness < 0.5f ? lightness : 1.0f - lightness;
    const float q = OnceRoundedQ(saturation, lightness);
    if (a == 0.0f || q == 0.0f) continue;
    const double halfStep = std::ldexp(1.0, std::max(std::ilogb(q), -126) - 24);  // 2^-150 among denormals
    const double midpoint = q + (unit(engine) < 0.5f ? halfStep : -halfStep);
    const float aimed = step(static_cast<float>((midpoint - lightness) / a), floatsOff(engine));
    if (aimed >= 0.0f && aimed <= 1.0f) colors.push_back({hue(), aimed, lightness});
  }
  const float edges[] = {0.0f, std::numeric_limits<float>::denorm_min(), 0x1p-5f, 0.5f, 1.0f};
  const auto inUnitRange = [](float value) { return value >= 0.0f && value <= 1.0f; };
  for (const float s : edges) {
    for (const float l : edges) {
      for (int sOff = -1; sOff <= 1; ++sOff) {
        for (int lOff = -1; lOff <= 1; ++lOff) {
          const ColorTriple color = {hue(), step(s, sOff), step(l, lOff)};
          if (inUnitRange(color[1]) && inUnitRange(color[2])) colors.push_back(color);
        }
      }
    }
  }
  return colors;
}

// Channel pairs whose sum sits where a float sum and its half are rounded: at 1 + 2^-24 (half
// of which is the midpoint above 0.5), among denormals, and towards the float range's end.
std::vector<ColorTriple> HalfSumEdgeGrid() {
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  constexpr float kLargest = std::numeric_limits<float>::max();
  const float pairs[][2] = {{1.0f, 0x1p-24f},
                            {1.0f, std::nextafter(0x1p-24f, 1.0f)},
                            {1.0f, std::nextafter(0x1p-24f, 0.0f)},
                            {std::nextafter(1.0f, 2.0f), 0.0f},
                            {kTiny, kTiny},
                            {3 * kTiny, 0.0f},
                            {0x1p-126f, 3 * kTiny},
                            {0x1p-125f, -kTiny},
                            {0x1p127f, 0.5f},
                            {std::nextafter(0x1p127f, 0.0f), std::nextafter(0x1p127f, 0.0f)},
                            {kLargest, kLargest},
                            {kLargest, -1.0f},
                            {-1.0f, -kLargest}};
  std::vector<ColorTriple> colors;
  for (const auto& [high, low] : pairs) {
    colors.push_back({high, low, (high + low) / 2});
    colors.push_back({low, 0.75f * low + 0.25f * high, high});
  }
  return colors;
}

// One channel through every 65,537th bit pattern (every binade and sign, NaN and infinity
// among them), the other two at zero: each step of one channel alone, such as the CIE kernels'
// quotients by constants, over its whole range, undisturbed by the other channels.
std::vector<ColorTriple> OneChannelSweep() {
  std::vector<ColorTriple> colors;
  for (std::size_t channel = 0; channel < 3; ++channel) {
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537) {
      ColorTriple color{0.0f, 0.0f, 0.0f};
      color[channel] = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
      colors.push_back(color);
    }
  }
  return colors;
}

KernelSets EveryKernelSet() {
  return testing::EveryInstructionSet(colormodels_kernels::KernelsFor);
}

// Whether a kernel's triples hold the bits of the single-colour function's, NaN payloads and
// signed zeros included; if not, the first colour that differs, with its input.
::testing::AssertionResult MatchesSingleColor(std::span<const ColorTriple> actual,
                                              std::span<const ColorTriple> expected,
                                              std::span<const ColorTriple> inputs) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  const std::optional<std::size_t> differs = FirstDifferentBits(actual, expected);
  if (!differs.has_value()) return ::testing::AssertionSuccess();
  const std::size_t i = *differs;
  const auto hex = [](const ColorTriple& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%08x %08x %08x", std::bit_cast<std::uint32_t>(c[0]),
                  std::bit_cast<std::uint32_t>(c[1]), std::bit_cast<std::uint32_t>(c[2]));
    return std::string(text);
  };
  return ::testing::AssertionFailure() << "element " << i << ": input " << hex(inputs[i]) << " gave " << hex(actual[i])
                                       << ", the single-colour function " << hex(expected[i]);
}

struct TripleCase {
  const char* name;
  Single single;
  colormodels_kernels::TripleKernel KernelTable::*kernel;
  colormodels_kernels::SingleColor reference;
};

#define PIGMORA_TRIPLE_CASE(name, ...) \
  TripleCase{#name, static_cast<Single>(name), &KernelTable::name, &ConvertOneColor<name>},
const TripleCase kTripleCases[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_TRIPLE_CASE)};
#undef PIGMORA_TRIPLE_CASE

class TripleKernelTest : public ::testing::TestWithParam<TripleCase> {
 protected:
  std::vector<ColorTriple> Expected(std::span<const ColorTriple> inputs) const {
    std::vector<ColorTriple> expected(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) expected[i] = GetParam().single(inputs[i]);
    return expected;
  }

  // Runs the kernel of every instruction set over `inputs` into a separate buffer and checks
  // it against the single-colour function.
  void ExpectSameAsSingle(const std::vector<ColorTriple>& inputs) const {
    const std::vector<ColorTriple> expected = Expected(inputs);
    for (const KernelsOfSet<KernelTable>& set : EveryKernelSet()) {
      SCOPED_TRACE(set.name);
      std::vector<ColorTriple> out(inputs.size(), ColorTriple{-7.0f, -7.0f, -7.0f});
      (set.kernels->*GetParam().kernel)(inputs.front().data(), out.front().data(), inputs.size(), GetParam().reference);
      EXPECT_TRUE(MatchesSingleColor(out, expected, inputs));
    }
  }
};

TEST_P(TripleKernelTest, EveryInstructionSetMatchesTheSingleColorFunction) {
  ExpectSameAsSingle(MixedColors(20000, 7u));
  ExpectSameAsSingle(OutOfRangeGrid());
  ExpectSameAsSingle(SignedZeroGrid());
  ExpectSameAsSingle(WholeSixthsGrid());
  ExpectSameAsSingle(SectorEdgeGrid());
  ExpectSameAsSingle(InsideSectorColors(20000, 11u));
  ExpectSameAsSingle(UnitRangeColors(40000, 13u));
  ExpectSameAsSingle(HalfSumEdgeGrid());
  ExpectSameAsSingle(testing::RGBGrid(16));
  ExpectSameAsSingle(OneChannelSweep());
}

TEST_P(TripleKernelTest, EveryTailLengthIsConvertedAndNothingBeyondIsWritten) {
  const std::vector<ColorTriple> pool = MixedColors(1000, 11u);
  const KernelSets sets = EveryKernelSet();
  for (const std::size_t size : kSizes) {
    const std::vector<ColorTriple> inputs(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(size));
    const std::vector<ColorTriple> expected = Expected(inputs);
    for (const KernelsOfSet<KernelTable>& set : sets) {
      SCOPED_TRACE(std::string(set.name) + ", " + std::to_string(size) + " colours");
      constexpr std::size_t kGuard = 4;
      const ColorTriple sentinel{-7.0f, -7.0f, -7.0f};
      std::vector<ColorTriple> out(size + kGuard, sentinel);
      (set.kernels->*GetParam().kernel)(size == 0 ? nullptr : inputs.front().data(), out.front().data(), size,
                                        GetParam().reference);
      EXPECT_TRUE(MatchesSingleColor(std::span(out).first(size), expected, inputs));
      for (std::size_t g = size; g < out.size(); ++g) EXPECT_EQ(out[g], sentinel) << "wrote past the end at " << g;
    }
  }
}

TEST_P(TripleKernelTest, ConvertsInPlace) {
  const std::vector<ColorTriple> inputs = MixedColors(1000, 13u);
  const std::vector<ColorTriple> expected = Expected(inputs);
  for (const KernelsOfSet<KernelTable>& set : EveryKernelSet()) {
    SCOPED_TRACE(set.name);
    std::vector<ColorTriple> colors = inputs;
    (set.kernels->*GetParam().kernel)(colors.front().data(), colors.front().data(), colors.size(),
                                      GetParam().reference);
    EXPECT_TRUE(MatchesSingleColor(colors, expected, inputs));
  }
}

// The kernels split a call so that its blocks start on 32-byte boundaries of the input, which
// leaves a short first block and a partial last one. Every offset from a boundary, with the
// output at the same offset, at another, or in place, must give every colour the single-colour
// result and write nothing outside the output; colours whose hues lie inside the sectors take
// HSLToRGB's sector steps in those short blocks too.
TEST_P(TripleKernelTest, EveryOffsetFromAVectorBoundaryIsConverted) {
  constexpr std::size_t kBoundaryFloats = 16;  // 64 bytes: a boundary for every instruction set
  constexpr std::size_t kGuard = kBoundaryFloats;
  constexpr std::size_t kInPlace = std::numeric_limits<std::size_t>::max();
  const float sentinel = -7.0f;
  const auto boundaryIn = [](std::vector<float>& buffer) {
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    return buffer.data() + (kBoundaryFloats - address / sizeof(float) % kBoundaryFloats) % kBoundaryFloats;
  };
  const KernelSets sets = EveryKernelSet();
  for (const std::vector<ColorTriple>& pool : {MixedColors(600, 19u), InsideSectorColors(600, 19u)}) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{5}, std::size_t{8}, std::size_t{263}, pool.size()}) {
      const std::span<const ColorTriple> inputs = std::span(pool).first(size);
      const std::vector<ColorTriple> expected = Expected(inputs);
      for (std::size_t inOffset = 0; inOffset < 8; ++inOffset) {
        for (const std::size_t outOffset : {inOffset, (inOffset + 3) % 8, kInPlace}) {
          const bool inPlace = outOffset == kInPlace;
          for (const KernelsOfSet<KernelTable>& set : sets) {
            SCOPED_TRACE(std::string(set.name) + ", " + std::to_string(size) + " colours from float " +
                         std::to_string(inOffset) +
                         (inPlace ? ", in place" : " into float " + std::to_string(outOffset)));
            std::vector<float> inBuffer(3 * size + 3 * kGuard, sentinel);
            std::vector<float> outBuffer(3 * size + 3 * kGuard, sentinel);
            float* in = boundaryIn(inBuffer) + inOffset;
            float* out = inPlace ? in : boundaryIn(outBuffer) + outOffset;
            std::memcpy(in, inputs.data(), inputs.size_bytes());
            (set.kernels->*GetParam().kernel)(in, out, size, GetParam().reference);
            std::vector<ColorTriple> converted(size);
            std::memcpy(converted.data(), out, size * sizeof(ColorTriple));
            EXPECT_TRUE(MatchesSingleColor(converted, expected, inputs));
            std::vector<float>& written = inPlace ? inBuffer : outBuffer;
            const auto first = static_cast<std::size_t>(out - written.data());
            for (std::size_t f = 0; f < written.size(); ++f) {
              if (f >= first && f < first + 3 * size) continue;
              EXPECT_EQ(written[f], sentinel) << "wrote outside the output at float " << f;
            }
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TripleKernels, TripleKernelTest, ::testing::ValuesIn(kTripleCases), testing::NameOfCase());

// The packed kernels: RGBToPacked, and HSLToPacked against RGBToPacked(HSLToRGB(c)).
struct PackedCase {
  const char* name;
  std::uint32_t (*single)(const ColorTriple&);
  colormodels_kernels::PackedKernel KernelTable::*kernel;
  colormodels_kernels::SingleColor reference;
};

std::uint32_t PackedOfHSL(const ColorTriple& hsl) {
  return RGBToPacked(HSLToRGB(hsl));
}
std::uint32_t PackedOfRGB(const ColorTriple& rgb) {
  return RGBToPacked(rgb);
}

const PackedCase kPackedCases[] = {{"RGBToPacked", PackedOfRGB, &KernelTable::RGBToPacked, nullptr},
                                   {"HSLToPacked", PackedOfHSL, &KernelTable::HSLToPacked, &ConvertOneColor<HSLToRGB>}};

class PackedKernelTest : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedKernelTest, EveryInstructionSetAndTailMatchesTheSingleColorFunctions) {
  std::vector<ColorTriple> pool = MixedColors(20000, 17u);
  for (const std::vector<ColorTriple>& grid :
       {OutOfRangeGrid(), SectorEdgeGrid(), InsideSectorColors(4000, 29u), UnitRangeColors(4000, 23u)}) {
    pool.insert(pool.end(), grid.begin(), grid.end());
  }
  const KernelSets sets = EveryKernelSet();
  std::vector<std::size_t> sizes(std::begin(kSizes), std::end(kSizes));
  sizes.push_back(pool.size());
  for (const std::size_t size : sizes) {
    for (const KernelsOfSet<KernelTable>& set : sets) {
      SCOPED_TRACE(std::string(set.name) + ", " + std::to_string(size) + " colours");
      std::vector<std::uint32_t> out(size + 1, 0xDEADBEEFu);
      (set.kernels->*GetParam().kernel)(size == 0 ? nullptr : pool.front().data(), out.data(), size,
                                        GetParam().reference);
      for (std::size_t i = 0; i < size; ++i) {
        ASSERT_EQ(out[i], GetParam().single(pool[i])) << "element " << i;
      }
      EXPECT_EQ(out[size], 0xDEADBEEFu) << "wrote past the end";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PackedKernels, PackedKernelTest, ::testing::ValuesIn(kPackedCases), testing::NameOfCase());

// The float q is exact only through its test for midpoints: without it, HSLToRGB would differ
// from the single-colour function on the colours counted here.
TEST(UnitRangeColors, HoldQsThatOneRoundingAndTwoGiveApart) {
  int apart = 0;
  for (const ColorTriple& hsl : UnitRangeColors(40000, 13u)) {
    apart += static_cast<int>(DoubleRoundedQ(hsl[1], hsl[2]) != OnceRoundedQ(hsl[1], hsl[2]));
  }
  EXPECT_GT(apart, 0);
}

TEST(HSLToPacked, GivesTheRendererPixelsOfHSLToRGBThenRGBToPacked) {
  // (0.5, 1, 0.5) has blue 0.99999994, which packs to 254; (0, 0.5, 0.5) is the grid's start.
  const std::vector<ColorTriple> hsl = {{0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.5f}, {1.0f / 3.0f, 1.0f, 0.5f}};
  std::vector<std::uint32_t> packed(hsl.size());
  HSLToPacked(hsl, packed);
  EXPECT_EQ(packed, (std::vector<std::uint32_t>{0x0000FFFEu, 0x00BF3F3Fu, 0x0000FF00u}));
}

TEST(KernelDispatch, UsesTheChosenInstructionSet) {
  EXPECT_EQ(&colormodels_kernels::ActiveKernels(), colormodels_kernels::KernelsFor(simd::ChosenInstructionSet()));
  EXPECT_NE(colormodels_kernels::KernelsFor(simd::InstructionSet::kBaseline), nullptr) << "the baseline always runs";
}

}  // namespace
}  // namespace pigmora
