// The colour differences: CIEDE2000 against the published test data of Sharma, Wu and Dalal,
// symmetry, the other formulas on cases worked by hand, the library's own sine, cosine, hue angle
// and exponential against the C library's, and the span forms, the kernels of every instruction
// set and the nearest-colour searches bit for bit against the single functions, with their
// refusals.
#include "colormodels/difference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/internal/portable_math.h"
#include "colormodels/kernels/kernels.h"
#include "tests/support/instruction_sets.h"
#include "tests/support/named_case.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using testing::PrintTo;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct SharmaPair {
  const char* name;
  ColorTriple lab1;
  ColorTriple lab2;
  double expected;  // to four decimals
};

// Table 1 of G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical observations", Color Research
// and Application 30 (2005). Pairs 7 to 16 turn on the hue branches: 10 and 14 are exactly
// opposite hues, where rounded angles would pick the wrong mean hue.
const SharmaPair kSharmaPairs[] = {
    {"pair01", {50.0000f, 2.6772f, -79.7751f}, {50.0000f, 0.0000f, -82.7485f}, 2.0425},
    {"pair02", {50.0000f, 3.1571f, -77.2803f}, {50.0000f, 0.0000f, -82.7485f}, 2.8615},
    {"pair03", {50.0000f, 2.8361f, -74.0200f}, {50.0000f, 0.0000f, -82.7485f}, 3.4412},
    {"pair04", {50.0000f, -1.3802f, -84.2814f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {"pair05", {50.0000f, -1.1848f, -84.8006f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {"pair06", {50.0000f, -0.9009f, -85.5211f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000},
    {"pair07", {50.0000f, 0.0000f, 0.0000f}, {50.0000f, -1.0000f, 2.0000f}, 2.3669},
    {"pair08", {50.0000f, -1.0000f, 2.0000f}, {50.0000f, 0.0000f, 0.0000f}, 2.3669},
    {"pair09", {50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0009f}, 7.1792},
    {"pair10", {50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0010f}, 7.1792},
    {"pair11", {50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0011f}, 7.2195},
    {"pair12", {50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0012f}, 7.2195},
    {"pair13", {50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0009f, -2.4900f}, 4.8045},
    {"pair14", {50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0010f, -2.4900f}, 4.8045},
    {"pair15", {50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0011f, -2.4900f}, 4.7461},
    {"pair16", {50.0000f, 2.5000f, 0.0000f}, {50.0000f, 0.0000f, -2.5000f}, 4.3065},
    {"pair17", {50.0000f, 2.5000f, 0.0000f}, {73.0000f, 25.0000f, -18.0000f}, 27.1492},
    {"pair18", {50.0000f, 2.5000f, 0.0000f}, {61.0000f, -5.0000f, 29.0000f}, 22.8977},
    {"pair19", {50.0000f, 2.5000f, 0.0000f}, {56.0000f, -27.0000f, -3.0000f}, 31.9030},
    {"pair20", {50.0000f, 2.5000f, 0.0000f}, {58.0000f, 24.0000f, 15.0000f}, 19.4535},
    {"pair21", {50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.1736f, 0.5854f}, 1.0000},
    {"pair22", {50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2972f, 0.0000f}, 1.0000},
    {"pair23", {50.0000f, 2.5000f, 0.0000f}, {50.0000f, 1.8634f, 0.5757f}, 1.0000},
    {"pair24", {50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2592f, 0.3350f}, 1.0000},
    {"pair25", {60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644},
    {"pair26", {63.0109f, -31.0961f, -5.8663f}, {62.8187f, -29.7946f, -4.0864f}, 1.2630},
    {"pair27", {61.2901f, 3.7196f, -5.3901f}, {61.4292f, 2.2480f, -4.9620f}, 1.8731},
    {"pair28", {35.0831f, -44.1164f, 3.7933f}, {35.0232f, -40.0716f, 1.5901f}, 1.8645},
    {"pair29", {22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373},
    {"pair30", {36.4612f, 47.8580f, 18.3852f}, {36.2715f, 50.5065f, 21.2231f}, 1.4146},
    {"pair31", {90.8027f, -2.0831f, 1.4410f}, {91.1528f, -1.6435f, 0.0447f}, 1.4441},
    {"pair32", {90.9257f, -0.5406f, -0.9208f}, {88.6381f, -0.8985f, -0.7239f}, 1.5381},
    {"pair33", {6.7747f, -0.2908f, -2.4247f}, {5.8714f, -0.0985f, -2.2286f}, 0.6377},
    {"pair34", {2.0776f, 0.0795f, -1.1350f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082},
};

class DeltaE2000Test : public ::testing::TestWithParam<SharmaPair> {};

// To the table's four decimals, in either order, and the same bits both ways.
TEST_P(DeltaE2000Test, MatchesThePublishedDifferenceInEitherOrder) {
  const SharmaPair& pair = GetParam();
  const float forward = DeltaE2000(pair.lab1, pair.lab2);
  const float backward = DeltaE2000(pair.lab2, pair.lab1);
  EXPECT_NEAR(forward, pair.expected, 0.00005);
  EXPECT_TRUE(testing::SameBits(forward, backward)) << forward << " against " << backward;
}

INSTANTIATE_TEST_SUITE_P(SharmaPairs, DeltaE2000Test, ::testing::ValuesIn(kSharmaPairs), testing::NameOfCase());

// L*a*b* colours over and beyond the sRGB range, with the cases that turn the branches mixed
// in: grey (chroma 0), hues on the axes, the exact negation of the colour before (opposite hue),
// the colour before itself, -0, and NaN and infinite components.
std::vector<ColorTriple> LabColors(std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> lightness(-5.0f, 105.0f);
  std::uniform_real_distribution<float> opponent(-130.0f, 130.0f);
  std::uniform_int_distribution<int> kind(0, 19);
  std::vector<ColorTriple> colors(count);
  for (std::size_t i = 0; i < count; ++i) {
    ColorTriple color{lightness(engine), opponent(engine), opponent(engine)};
    const ColorTriple before = i > 0 ? colors[i - 1] : color;
    switch (kind(engine)) {
      case 0: color[1] = color[2] = 0.0f; break;
      case 1: color[2] = 0.0f; break;
      case 2: color[1] = -0.0f; break;
      case 3: color = {color[0], -before[1], -before[2]}; break;
      case 4: color = before; break;
      case 5: color[1] = kNaN; break;
      case 6: color[2] = -kInf; break;
      case 7: color[0] = 1e30f; break;
      default: break;
    }
    colors[i] = color;
  }
  return colors;
}

using Difference = float (*)(const ColorTriple&, const ColorTriple&);

using colormodels_kernels::KernelTable;

struct DifferenceCase {
  const char* name;
  Difference single;
  void (*pairs)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<float>);
  void (*fromOne)(const ColorTriple&, std::span<const ColorTriple>, std::span<float>);
  void (*nearest)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<std::uint32_t>);
  colormodels_kernels::DifferenceKernel KernelTable::*kernel;
  colormodels_kernels::NearestKernel KernelTable::*nearestKernel;
  colormodels_kernels::DifferenceReference reference;
};

// The single function on raw colours, as the kernels take it.
template <Difference Single>
float OfRawColors(const float* first, const float* second) {
  return Single(ColorTriple{first[0], first[1], first[2]}, ColorTriple{second[0], second[1], second[2]});
}

// One case for every difference of the list: the name picks each form out of the overload set by
// the type of the field it initialises.
#define PIGMORA_DIFFERENCE_CASE(name, ...) \
  DifferenceCase{                          \
      #name, name, name, name, Nearest##name, &KernelTable::name, &KernelTable::Nearest##name, OfRawColors<name>},
const DifferenceCase kDifferences[] = {PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_CASE)};
#undef PIGMORA_DIFFERENCE_CASE

class DifferenceSpansTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferenceSpansTest, PairsGiveTheSingleResults) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> first = LabColors(5000, 1u);
  const std::vector<ColorTriple> second = LabColors(5000, 2u);
  std::vector<float> out(first.size());
  difference.pairs(first, second, out);
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_TRUE(testing::SameBits(out[i], difference.single(first[i], second[i]))) << "pair " << i;
  }
}

TEST_P(DifferenceSpansTest, OneColorAgainstABufferGivesTheSingleResults) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> second = LabColors(3000, 3u);
  for (const ColorTriple& color : LabColors(8, 4u)) {
    std::vector<float> out(second.size());
    difference.fromOne(color, second, out);
    for (std::size_t i = 0; i < second.size(); ++i) {
      ASSERT_TRUE(testing::SameBits(out[i], difference.single(color, second[i]))) << "colour " << i;
    }
  }
}

// The least difference by a plain search, the lowest index on a tie, NaN losing to any number.
std::uint32_t NearestBySearch(Difference single, const ColorTriple& color, std::span<const ColorTriple> palette) {
  std::uint32_t nearest = 0;
  for (std::uint32_t j = 1; j < palette.size(); ++j) {
    const float candidate = single(color, palette[j]);
    const float least = single(color, palette[nearest]);
    if (std::isnan(least) ? !std::isnan(candidate) : candidate < least) nearest = j;
  }
  return nearest;
}

TEST_P(DifferenceSpansTest, NearestFindsTheLeastDifferenceFirstOnATie) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> colors = LabColors(600, 5u);
  for (const std::size_t paletteSize : {1u, 2u, 17u, 256u}) {
    SCOPED_TRACE(::testing::Message() << paletteSize << " palette colours");
    std::vector<ColorTriple> palette = LabColors(paletteSize, static_cast<std::uint32_t>(paletteSize));
    if (paletteSize > 2) palette[paletteSize - 1] = palette[1];  // a tie the lower index wins
    std::vector<std::uint32_t> out(colors.size());
    difference.nearest(colors, palette, out);
    for (std::size_t i = 0; i < colors.size(); ++i) {
      ASSERT_EQ(out[i], NearestBySearch(difference.single, colors[i], palette)) << "colour " << i;
    }
  }
}

// Every kernel, at every length up to two blocks and a ragged third and from every start
// within a 32-byte line (the first block is cut short to align the rest), in both the pair and
// the one-colour form.
TEST_P(DifferenceSpansTest, EveryInstructionSetGivesTheSingleResults) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> first = LabColors(700, 10u);
  const std::vector<ColorTriple> second = LabColors(700, 11u);
  for (const auto& set : testing::EveryInstructionSet(colormodels_kernels::KernelsFor)) {
    SCOPED_TRACE(set.name);
    const colormodels_kernels::DifferenceKernel kernel = set.kernels->*difference.kernel;
    for (std::size_t offset = 0; offset < 8; ++offset) {
      const std::size_t count = first.size() - offset;
      std::vector<float> out(count);
      kernel(first[offset].data(), 1, second[offset].data(), out.data(), count, difference.reference);
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(testing::SameBits(out[i], difference.single(first[offset + i], second[offset + i])))
            << "pair " << offset + i << " from " << offset;
      }
      kernel(first[offset].data(), 0, second[offset].data(), out.data(), count, difference.reference);
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(testing::SameBits(out[i], difference.single(first[offset], second[offset + i])))
            << "colour " << offset + i << " from " << offset;
      }
    }
  }
}

TEST_P(DifferenceSpansTest, EveryInstructionSetFindsTheNearestColors) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> colors = LabColors(300, 12u);
  std::vector<ColorTriple> palette = LabColors(40, 13u);
  palette[30] = palette[3];
  for (const auto& set : testing::EveryInstructionSet(colormodels_kernels::KernelsFor)) {
    SCOPED_TRACE(set.name);
    std::vector<std::uint32_t> out(colors.size() - 3);
    (set.kernels->*difference.nearestKernel)(colors[3].data(), out.size(), palette.front().data(), palette.size(),
                                             out.data());
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], NearestBySearch(difference.single, colors[3 + i], palette)) << "colour " << 3 + i;
    }
  }
}

TEST_P(DifferenceSpansTest, RefusesBadSpansBeforeWriting) {
  const DifferenceCase& difference = GetParam();
  std::vector<ColorTriple> colors = LabColors(64, 6u);
  std::vector<float> out(64, -1.0f);
  std::vector<std::uint32_t> indices(64, 7u);
  const std::span<const ColorTriple> all(colors);
  EXPECT_THROW(difference.pairs(all, all.first(63), out), std::invalid_argument);
  EXPECT_THROW(difference.pairs(all.first(63), all.first(63), out), std::invalid_argument);
  EXPECT_THROW(difference.fromOne(colors[0], all, std::span(out).first(63)), std::invalid_argument);
  EXPECT_THROW(difference.nearest(all, {}, indices), std::invalid_argument);
  EXPECT_THROW(difference.nearest(all.first(63), all, indices), std::invalid_argument);
  // Outputs written over the inputs' memory: at their start, and inside them.
  const std::span<float> overFirst(reinterpret_cast<float*>(colors.data()), 64);
  const std::span<float> insideSecond(reinterpret_cast<float*>(colors.data() + 8), 16);
  const std::vector<ColorTriple> copy = colors;
  EXPECT_THROW(difference.pairs(all, std::span(copy), overFirst), std::invalid_argument);
  EXPECT_THROW(difference.pairs(std::span(copy).first(16), all.subspan(4, 16), insideSecond), std::invalid_argument);
  EXPECT_THROW(difference.fromOne(copy[0], all.first(16), insideSecond), std::invalid_argument);
  EXPECT_THROW(difference.nearest(std::span(copy).first(16), all,
                                  std::span(reinterpret_cast<std::uint32_t*>(colors.data() + 8), 16)),
               std::invalid_argument);
  EXPECT_TRUE(testing::SameBits(colors, copy));
  EXPECT_EQ(out, std::vector<float>(64, -1.0f));
  EXPECT_EQ(indices, std::vector<std::uint32_t>(64, 7u));
  // Empty spans, and an empty palette with no colours, are nothing to do.
  difference.pairs({}, {}, {});
  difference.nearest({}, {}, {});
}

INSTANTIATE_TEST_SUITE_P(Differences, DifferenceSpansTest, ::testing::ValuesIn(kDifferences), testing::NameOfCase());

// The same bits in either order; a NaN (from a NaN or infinite input) may change its sign, as the
// order of the operands of a commutative step decides it.
bool SymmetricAt(const ColorTriple& x, const ColorTriple& y) {
  const float forward = DeltaE2000(x, y);
  const float backward = DeltaE2000(y, x);
  return testing::SameBits(forward, backward) || (std::isnan(forward) && std::isnan(backward));
}

TEST(DeltaE2000SymmetryTest, GivesTheSameBitsInEitherOrder) {
  const std::vector<ColorTriple> first = LabColors(20000, 7u);
  const std::vector<ColorTriple> second = LabColors(20000, 8u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_TRUE(SymmetricAt(first[i], second[i])) << "pair " << i;
    // Each colour against its own opposite: hues exactly 180 degrees apart.
    ASSERT_TRUE(SymmetricAt(first[i], ColorTriple{first[i][0], -first[i][1], -first[i][2]})) << "pair " << i;
  }
}

TEST(DeltaE2000ValuesTest, IsZeroForAColorAndItselfAndNaNForNaN) {
  for (const ColorTriple& color :
       {ColorTriple{50.0f, 0.0f, 0.0f}, ColorTriple{30.0f, -20.0f, 60.0f}, ColorTriple{0.0f, -0.0f, -0.0f}}) {
    EXPECT_TRUE(testing::SameBits(DeltaE2000(color, color), 0.0f));
  }
  EXPECT_TRUE(std::isnan(DeltaE2000({50.0f, kNaN, 0.0f}, {50.0f, 1.0f, 1.0f})));
  EXPECT_TRUE(std::isnan(DeltaE2000({50.0f, kInf, 0.0f}, {50.0f, 1.0f, 1.0f})));
}

struct WorkedCase {
  const char* name;
  Difference difference;
  ColorTriple first;
  ColorTriple second;
  double expected;
};

// Differences worked by hand. DeltaE94 weighs chroma by 1 + 0.045 C1 and hue by 1 + 0.015 C1,
// C1 the chroma of its first colour, so swapping the colours changes it.
const WorkedCase kWorkedCases[] = {
    {"DeltaE76ThreeFourFive", DeltaE76, {50.0f, 3.0f, 4.0f}, {50.0f, 0.0f, 0.0f}, 5.0},
    {"DeltaE76Lightness", DeltaE76, {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 100.0},
    {"DeltaEOKThreeFourFive", DeltaEOK, {0.5f, 0.03f, -0.04f}, {0.5f, 0.0f, 0.0f}, 0.05},
    {"DeltaEOKWhiteToBlack", DeltaEOK, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0},
    {"DeltaE94Lightness", DeltaE94, {50.0f, 10.0f, 0.0f}, {60.0f, 10.0f, 0.0f}, 10.0},
    {"DeltaE94Chroma", DeltaE94, {50.0f, 10.0f, 0.0f}, {50.0f, 20.0f, 0.0f}, 10.0 / 1.45},
    {"DeltaE94ChromaSwapped", DeltaE94, {50.0f, 20.0f, 0.0f}, {50.0f, 10.0f, 0.0f}, 10.0 / 1.9},
    {"DeltaE94Hue", DeltaE94, {50.0f, 10.0f, 0.0f}, {50.0f, 0.0f, 10.0f}, std::sqrt(200.0) / 1.15},
    {"DeltaE94OppositeHue", DeltaE94, {50.0f, 0.0f, 10.0f}, {50.0f, 0.0f, -10.0f}, 20.0 / 1.15},
};

class WorkedDifferenceTest : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedDifferenceTest, MatchesTheHandWorkedValue) {
  const WorkedCase& test = GetParam();
  EXPECT_NEAR(test.difference(test.first, test.second), test.expected, 2e-6 * test.expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, WorkedDifferenceTest, ::testing::ValuesIn(kWorkedCases), testing::NameOfCase());

// Pairs drawn from the raw output of std::mt19937, whose sequence the standard fixes (unlike the
// distributions'), so that every platform draws the same: L in 0..102.4, a and b in -128..128,
// with a fifth of the second colours the exact opposite of the first and a tenth grey.
std::vector<ColorTriple> PortablePairs(std::size_t count) {
  std::mt19937 engine(2005u);
  const auto draw = [&engine](float scale, float offset) {
    return static_cast<float>(engine() >> 8) * (scale / 16777216.0f) + offset;
  };
  std::vector<ColorTriple> colors(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const ColorTriple first{draw(102.4f, 0.0f), draw(256.0f, -128.0f), draw(256.0f, -128.0f)};
    ColorTriple second{draw(102.4f, 0.0f), draw(256.0f, -128.0f), draw(256.0f, -128.0f)};
    if (i % 5 == 1) second = {second[0], -first[1], -first[2]};
    if (i % 10 == 2) second = {second[0], 0.0f, 0.0f};
    colors[2 * i] = first;
    colors[2 * i + 1] = second;
  }
  return colors;
}

struct DigestCase {
  const char* name;
  Difference difference;
  std::uint64_t digest;
};

// FNV-1a over the bits of each difference of 100,000 pairs, recorded on x86-64. The aarch64 and
// WebAssembly runs of these tests (the arm and web stages) must reproduce it: the differences
// take nothing from the platform's C library, so any change here is a change of the formulas.
const DigestCase kDigests[] = {
    {"DeltaE76", DeltaE76, 0xaa620e82cadd2a5au},
    {"DeltaE94", DeltaE94, 0xe9c279cb7ba4a0cfu},
    {"DeltaE2000", DeltaE2000, 0x11c738444aa37b70u},
};

class DifferenceDigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(DifferenceDigestTest, IsTheSameOnEveryPlatform) {
  const std::vector<ColorTriple> pairs = PortablePairs(100000);
  std::uint64_t digest = 0xcbf29ce484222325u;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const auto bits = std::bit_cast<std::uint32_t>(GetParam().difference(pairs[i], pairs[i + 1]));
    for (int shift = 0; shift < 32; shift += 8) digest = (digest ^ ((bits >> shift) & 0xffu)) * 0x100000001b3u;
  }
  EXPECT_EQ(digest, GetParam().digest) << std::hex << "0x" << digest;
}

INSTANTIATE_TEST_SUITE_P(Differences, DifferenceDigestTest, ::testing::ValuesIn(kDigests), testing::NameOfCase());

// The library's own functions, within a few double ulps of the C library's over the ranges the
// differences use (the C library's own error is within an ulp).
TEST(PortableMathTest, SineAndCosineOfDegreesMatchTheCLibrary) {
  for (double degrees = -1500.0; degrees <= 1500.0; degrees += 0.0137) {
    // Reduced to one turn first (exactly), so that the radians carry no error of their own.
    const double radians = std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0);
    ASSERT_NEAR(portable_math::SinDegrees(degrees), std::sin(radians), 1e-15) << degrees;
    ASSERT_NEAR(portable_math::CosDegrees(degrees), std::cos(radians), 1e-15) << degrees;
    ASSERT_EQ(portable_math::SinDegrees(-degrees), -portable_math::SinDegrees(degrees)) << degrees;
  }
  EXPECT_EQ(portable_math::SinDegrees(180.0), 0.0);
  EXPECT_EQ(portable_math::CosDegrees(90.0), 0.0);
  EXPECT_EQ(portable_math::CosDegrees(360.0), 1.0);
}

TEST(PortableMathTest, HueAngleMatchesTheCLibrary) {
  std::mt19937 engine(9u);
  std::uniform_real_distribution<double> component(-130.0, 130.0);
  for (int i = 0; i < 200000; ++i) {
    const double x = component(engine);
    const double y = i % 7 == 0 ? x * 1e-9 : component(engine);
    double expected = std::atan2(y, x) * (180.0 / std::numbers::pi);
    if (expected < 0.0) expected += 360.0;
    ASSERT_NEAR(portable_math::HueDegrees(x, y), expected, 4e-13) << x << ", " << y;
  }
  EXPECT_EQ(portable_math::HueDegrees(0.0, 0.0), 0.0);
  EXPECT_EQ(portable_math::HueDegrees(-0.0, -0.0), 0.0);
  EXPECT_EQ(portable_math::HueDegrees(-2.0, 0.0), 180.0);
  EXPECT_EQ(portable_math::HueDegrees(0.0, -3.0), 270.0);
}

TEST(PortableMathTest, ExponentialMatchesTheCLibrary) {
  for (double x = -700.0; x <= 700.0; x += 0.0113) {
    ASSERT_NEAR(portable_math::Exp(x) / std::exp(x), 1.0, 2e-15) << x;
  }
  EXPECT_EQ(portable_math::Exp(0.0), 1.0);
  EXPECT_TRUE(std::isnan(portable_math::Exp(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace pigmora
