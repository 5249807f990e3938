// The batch conversions and colour differences split over the cores against the one-thread span
// forms: bit for bit on colours with NaN and infinities mixed in, at sizes from none to many runs,
// within thread limits, in place where the elements on both sides are the same size, and the same
// refusals of mismatched sizes and overlapping output. Every conversion and difference of the
// lists is a case.
#include "colormodels/colormodels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "colormodels/conversion_list.h"
#include "parallel/colormodels.h"
#include "tests/support/mixed_elements.h"
#include "tests/support/named_case.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using pigmora::testing::ElementsAt;
using pigmora::testing::MixedElements;
using pigmora::testing::PrintTo;

// None, one, fewer than make two runs, several runs with a ragged end.
constexpr std::size_t kSizes[] = {0, 1, 7, 32767, 100003};

// Every core, one thread, and a limit that is below the cores on some machines and above them on
// others (split_over_cores_test.cpp holds the split itself to every kind of limit).
const Parallel kSplits[] = {parallel, parallel.AtMost(1), parallel.AtMost(3)};

template <class In, class Out>
using OneThreadForm = void (*)(std::span<const In>, std::span<Out>);
template <class In, class Out>
using ParallelForm = void (*)(Parallel, std::span<const In>, std::span<Out>);

template <class In, class Out, OneThreadForm<In, Out> plain, ParallelForm<In, Out> split>
void ExpectSameBitsAsOneThread() {
  for (const Parallel how : kSplits) {
    for (const std::size_t size : kSizes) {
      SCOPED_TRACE(::testing::Message() << size << " colours, at most " << how.MaxThreads() << " threads");
      const std::vector<In> in = MixedElements<In>(size, static_cast<std::uint32_t>(size));
      std::vector<Out> expected(size), actual(size);
      plain(in, expected);
      split(how, in, actual);
      EXPECT_TRUE(testing::SameBits(actual, expected));
    }
  }
}

template <class In, class Out, OneThreadForm<In, Out>, ParallelForm<In, Out> split>
void ExpectSizeMismatchWritesNothing() {
  const std::vector<In> in = MixedElements<In>(40000, 5u);
  const Out untouched{};
  for (const std::size_t outSize : {std::size_t{39999}, std::size_t{40001}}) {
    std::vector<Out> out(outSize, untouched);
    EXPECT_THROW(split(parallel, in, out), std::invalid_argument);
    EXPECT_EQ(out, std::vector<Out>(outSize, untouched));
  }
}

// An output shifted against the input by less than the whole, either way: one run would
// overwrite colours another has still to read. The shifts, in bytes, keep every element type
// aligned and fall within the smaller of the two spans.
template <class In, class Out, OneThreadForm<In, Out>, ParallelForm<In, Out> split>
void ExpectPartlyOverlappingOutputWritesNothing() {
  constexpr std::size_t kCount = 40000;
  std::vector<std::uint32_t> buffer((kCount * (sizeof(In) + sizeof(Out)) + 48000) / 4, 0x5A5A5A5Au);
  const std::vector<std::uint32_t> before = buffer;
  for (const std::size_t shift : {std::size_t{48}, std::size_t{48000}}) {
    SCOPED_TRACE(::testing::Message() << "shifted by " << shift << " bytes");
    EXPECT_THROW(split(parallel, ElementsAt<const In>(buffer, 0, kCount), ElementsAt<Out>(buffer, shift, kCount)),
                 std::invalid_argument);
    EXPECT_THROW(split(parallel, ElementsAt<const In>(buffer, shift, kCount), ElementsAt<Out>(buffer, 0, kCount)),
                 std::invalid_argument);
  }
  EXPECT_EQ(buffer, before);
}

// Where in and out hold the same type, converting over the input gives the one-thread bits. Where
// the sizes differ, an output starting at the input is refused: a run would overwrite colours
// another has yet to read (or, for larger elements, colours not yet read at all).
template <class In, class Out, OneThreadForm<In, Out> plain, ParallelForm<In, Out> split>
void ExpectInPlaceOnlyWhereTheElementsMatch() {
  const std::vector<In> in = MixedElements<In>(100003, 3u);
  if constexpr (std::is_same_v<In, Out>) {
    std::vector<Out> expected(in.size());
    plain(in, expected);
    std::vector<In> colors = in;
    split(parallel.AtMost(2), colors, colors);
    EXPECT_TRUE(testing::SameBits(colors, expected));
  } else if constexpr (sizeof(In) != sizeof(Out)) {
    std::vector<std::uint32_t> buffer(in.size() * std::max(sizeof(In), sizeof(Out)) / 4);
    std::memcpy(buffer.data(), in.data(), in.size() * sizeof(In));
    const std::vector<std::uint32_t> before = buffer;
    EXPECT_THROW(split(parallel, ElementsAt<const In>(buffer, 0, in.size()), ElementsAt<Out>(buffer, 0, in.size())),
                 std::invalid_argument);
    EXPECT_EQ(buffer, before);
  }
}

struct ConversionCase {
  const char* name;
  void (*sameBits)();
  void (*sizeMismatch)();
  void (*partlyOverlapping)();
  void (*inPlace)();
};

// One case for every conversion of the lists: the name picks the span form and the parallel
// form out of the overload set by the type of the template parameter it initialises.
#define PIGMORA_CONVERSION_CASE(name, from, to)                                                    \
  ConversionCase{#name, ExpectSameBitsAsOneThread<colors::from, colors::to, name, name>,           \
                 ExpectSizeMismatchWritesNothing<colors::from, colors::to, name, name>,            \
                 ExpectPartlyOverlappingOutputWritesNothing<colors::from, colors::to, name, name>, \
                 ExpectInPlaceOnlyWhereTheElementsMatch<colors::from, colors::to, name, name>},
const ConversionCase kConversions[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_CONVERSION_CASE) PIGMORA_QUAD_CONVERSIONS(
    PIGMORA_CONVERSION_CASE) PIGMORA_PACKING_CONVERSIONS(PIGMORA_CONVERSION_CASE)};
#undef PIGMORA_CONVERSION_CASE

class ParallelBatchTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ParallelBatchTest, GivesTheBitsOfTheOneThreadFormWithinEveryThreadLimit) {
  GetParam().sameBits();
}

TEST_P(ParallelBatchTest, SizeMismatchThrowsAndWritesNothing) {
  GetParam().sizeMismatch();
}

TEST_P(ParallelBatchTest, PartlyOverlappingOutputThrowsAndWritesNothing) {
  GetParam().partlyOverlapping();
}

TEST_P(ParallelBatchTest, ConvertsInPlaceOnlyWhereTheElementsMatch) {
  GetParam().inPlace();
}

INSTANTIATE_TEST_SUITE_P(Conversions, ParallelBatchTest, ::testing::ValuesIn(kConversions), testing::NameOfCase());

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
    const std::vector<ColorTriple> first = MixedElements<ColorTriple>(size, static_cast<std::uint32_t>(size));
    const std::vector<ColorTriple> second = MixedElements<ColorTriple>(size, static_cast<std::uint32_t>(size + 1));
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
  const std::vector<ColorTriple> palette = MixedElements<ColorTriple>(24, 12u);
  const std::vector<ColorTriple> colors = MixedElements<ColorTriple>(20011, 13u);
  std::vector<std::uint32_t> expected(colors.size()), actual(colors.size());
  difference.nearest(colors, palette, expected);
  difference.splitNearest(parallel, colors, palette, actual);
  EXPECT_EQ(actual, expected);
}

TEST_P(ParallelDifferenceTest, RefusesBadSpansBeforeWriting) {
  const DifferenceCase& difference = GetParam();
  std::vector<ColorTriple> colors = MixedElements<ColorTriple>(40000, 14u);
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
