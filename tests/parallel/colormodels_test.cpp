// The batch conversions and colour differences split over every core against the one-thread span
// forms: bit for bit on colours with NaN and infinities mixed in, at sizes from none to many runs,
// in place, and the same refusals of mismatched sizes and overlapping output.
#include "colormodels/colormodels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/conversion_list.h"
#include "parallel/colormodels.h"
#include "tests/support/named_case.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

template <class Out>
struct ConversionCase {
  const char* name;
  void (*plain)(std::span<const ColorTriple>, std::span<Out>);
  void (*split)(Parallel, std::span<const ColorTriple>, std::span<Out>);
};

// One case for every conversion of the list: the name picks the span form and the parallel form
// out of the overload set by the type of the field it initialises.
#define PIGMORA_CONVERSION_CASE(name, ...) ConversionCase<ColorTriple>{#name, name, name},
const ConversionCase<ColorTriple> kConversions[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_CONVERSION_CASE)};
#undef PIGMORA_CONVERSION_CASE

const ConversionCase<std::uint32_t> kPacked{"RGBToPacked", RGBToPacked, RGBToPacked};

// None, one, fewer than make two runs, several runs with a ragged end.
constexpr std::size_t kSizes[] = {0, 1, 7, 32767, 100003};

// Components mostly around 0..1, with NaN, infinities, huge values, -0 and exact ends mixed in.
std::vector<ColorTriple> MixedColors(std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> nearUnit(-0.5f, 1.5f);
  std::uniform_int_distribution<int> kind(0, 15);
  const auto component = [&] {
    switch (kind(engine)) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -std::numeric_limits<float>::infinity();
      case 3: return 1e30f;
      case 4: return -0.0f;
      case 5: return 1.0f;
      default: return nearUnit(engine);
    }
  };
  std::vector<ColorTriple> colors(count);
  for (ColorTriple& color : colors) color = {component(), component(), component()};
  return colors;
}

template <class Out>
void ExpectSameAsOneThread(const ConversionCase<Out>& conversion) {
  for (const std::size_t size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size << " colours");
    const std::vector<ColorTriple> in = MixedColors(size, static_cast<std::uint32_t>(size));
    std::vector<Out> expected(size), actual(size);
    conversion.plain(in, expected);
    conversion.split(parallel, in, actual);
    EXPECT_TRUE(testing::SameBits(actual, expected));
  }
}

template <class Out>
void ExpectRefusalsWriteNothing(const ConversionCase<Out>& conversion) {
  const std::vector<ColorTriple> in = MixedColors(40000, 5u);
  const Out untouched{};
  for (const std::size_t outSize : {std::size_t{39999}, std::size_t{40001}}) {
    std::vector<Out> out(outSize, untouched);
    EXPECT_THROW(conversion.split(parallel, in, out), std::invalid_argument);
    EXPECT_EQ(out, std::vector<Out>(outSize, untouched));
  }
}

class ParallelBatchTest : public ::testing::TestWithParam<ConversionCase<ColorTriple>> {};

TEST_P(ParallelBatchTest, GivesTheBitsOfTheOneThreadForm) {
  ExpectSameAsOneThread(GetParam());
}

TEST_P(ParallelBatchTest, ConvertsInPlace) {
  const std::vector<ColorTriple> in = MixedColors(100003, 3u);
  std::vector<ColorTriple> expected(in.size());
  GetParam().plain(in, expected);
  std::vector<ColorTriple> colors = in;
  GetParam().split(parallel, colors, colors);
  EXPECT_TRUE(testing::SameBits(colors, expected));
}

TEST_P(ParallelBatchTest, SizeMismatchThrowsAndWritesNothing) {
  ExpectRefusalsWriteNothing(GetParam());
}

// Output shifted against the input by less than the whole: one run would overwrite colours
// another has still to read.
TEST_P(ParallelBatchTest, PartlyOverlappingOutputThrowsAndWritesNothing) {
  std::vector<ColorTriple> buffer = MixedColors(40001, 9u);
  const std::vector<ColorTriple> before = buffer;
  const std::span<ColorTriple> all(buffer);
  for (const std::size_t shift : {std::size_t{1}, std::size_t{20000}}) {
    SCOPED_TRACE(::testing::Message() << "shifted by " << shift);
    EXPECT_THROW(GetParam().split(parallel, all.first(40001 - shift), all.last(40001 - shift)), std::invalid_argument);
    EXPECT_THROW(GetParam().split(parallel, all.last(40001 - shift), all.first(40001 - shift)), std::invalid_argument);
  }
  EXPECT_TRUE(testing::SameBits(buffer, before));
}

INSTANTIATE_TEST_SUITE_P(Conversions, ParallelBatchTest, ::testing::ValuesIn(kConversions), testing::NameOfCase());

TEST(ParallelPackedTest, GivesTheBitsOfTheOneThreadForm) {
  ExpectSameAsOneThread(kPacked);
}

TEST(ParallelPackedTest, SizeMismatchThrowsAndWritesNothing) {
  ExpectRefusalsWriteNothing(kPacked);
}

TEST(ParallelPackedTest, OutputInsideTheInputThrows) {
  std::vector<ColorTriple> colors = MixedColors(40000, 11u);
  const std::span<std::uint32_t> inside(reinterpret_cast<std::uint32_t*>(colors.data() + 100), colors.size());
  EXPECT_THROW(RGBToPacked(parallel, colors, inside), std::invalid_argument);
}

struct DifferenceCase {
  const char* name;
  void (*pairs)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<float>);
  void (*splitPairs)(Parallel, std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<float>);
  void (*fromOne)(const ColorTriple&, std::span<const ColorTriple>, std::span<float>);
  void (*splitFromOne)(Parallel, const ColorTriple&, std::span<const ColorTriple>, std::span<float>);
  void (*nearest)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<std::uint32_t>);
  void (*splitNearest)(Parallel, std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<std::uint32_t>);
};

#define PIGMORA_DIFFERENCE_CASE(name, ...) DifferenceCase{#name, name, name, name, name, Nearest##name, Nearest##name},
const DifferenceCase kDifferences[] = {PIGMORA_COLOR_DIFFERENCES(PIGMORA_DIFFERENCE_CASE)};
#undef PIGMORA_DIFFERENCE_CASE

class ParallelDifferenceTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ParallelDifferenceTest, GivesTheBitsOfTheOneThreadForms) {
  const DifferenceCase& difference = GetParam();
  for (const std::size_t size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size << " colours");
    const std::vector<ColorTriple> first = MixedColors(size, static_cast<std::uint32_t>(size));
    const std::vector<ColorTriple> second = MixedColors(size, static_cast<std::uint32_t>(size + 1));
    std::vector<float> expected(size), actual(size);
    difference.pairs(first, second, expected);
    difference.splitPairs(parallel, first, second, actual);
    EXPECT_TRUE(testing::SameBits(actual, expected));
    difference.fromOne(second.empty() ? ColorTriple{} : second[0], first, expected);
    difference.splitFromOne(parallel, second.empty() ? ColorTriple{} : second[0], first, actual);
    EXPECT_TRUE(testing::SameBits(actual, expected));
  }
}

TEST_P(ParallelDifferenceTest, NearestGivesTheIndicesOfTheOneThreadForm) {
  const DifferenceCase& difference = GetParam();
  const std::vector<ColorTriple> palette = MixedColors(24, 12u);
  const std::vector<ColorTriple> colors = MixedColors(20011, 13u);
  std::vector<std::uint32_t> expected(colors.size()), actual(colors.size());
  difference.nearest(colors, palette, expected);
  difference.splitNearest(parallel, colors, palette, actual);
  EXPECT_EQ(actual, expected);
}

TEST_P(ParallelDifferenceTest, RefusesBadSpansBeforeWriting) {
  const DifferenceCase& difference = GetParam();
  std::vector<ColorTriple> colors = MixedColors(40000, 14u);
  const std::vector<ColorTriple> before = colors;
  const std::span<const ColorTriple> all(colors);
  std::vector<float> out(39999, -1.0f);
  EXPECT_THROW(difference.splitPairs(parallel, all, all, out), std::invalid_argument);
  EXPECT_THROW(difference.splitFromOne(parallel, colors[0], all, out), std::invalid_argument);
  EXPECT_EQ(out, std::vector<float>(39999, -1.0f));
  const std::span<float> overColors(reinterpret_cast<float*>(colors.data() + 1), 39999);
  EXPECT_THROW(difference.splitPairs(parallel, all.first(39999), all.last(39999), overColors), std::invalid_argument);
  std::vector<std::uint32_t> indices(40000, 7u);
  EXPECT_THROW(difference.splitNearest(parallel, all, {}, indices), std::invalid_argument);
  EXPECT_EQ(indices, std::vector<std::uint32_t>(40000, 7u));
  EXPECT_TRUE(testing::SameBits(colors, before));
}

INSTANTIATE_TEST_SUITE_P(Differences, ParallelDifferenceTest, ::testing::ValuesIn(kDifferences), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
