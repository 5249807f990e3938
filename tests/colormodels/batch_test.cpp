// The batch (span) overloads as a caller sees them: each element bit for bit the single-colour
// result, and the spans a call accepts or refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/toy/hsl_to_packed.h"
#include "tests/colormodels/color_test_support.h"
#include "tests/support/mixed_elements.h"
#include "tests/support/same_bits.h"

namespace pigmora {
namespace {

using testing::ElementsAt;
using testing::PrintTo;
using Single = ColorTriple (*)(const ColorTriple&);
using Batch = void (*)(std::span<const ColorTriple>, std::span<ColorTriple>);

struct BatchCase {
  const char* name;
  Single single;
  Batch batch;
};

// Components drawn mostly from around 0..1, with NaN, infinities, huge values, negative
// values and exact 0 and 1 mixed in, so every branch of every conversion is reached.
std::vector<ColorTriple> MixedInputs() {
  std::mt19937 engine(20240611u);
  std::uniform_real_distribution<float> nearUnit(-0.5f, 1.5f);
  std::uniform_int_distribution<int> kind(0, 15);
  const auto component = [&]() {
    switch (kind(engine)) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -std::numeric_limits<float>::infinity();
      case 3: return 1e30f;
      case 4: return 0.0f;
      case 5: return 1.0f;
      case 6: return -0.0f;
      default: return nearUnit(engine);
    }
  };
  std::vector<ColorTriple> inputs(4096);
  for (ColorTriple& color : inputs) color = {component(), component(), component()};
  return inputs;
}

// Bit patterns, so that NaN results compare equal to themselves.
std::array<std::uint32_t, 3> Bits(const ColorTriple& c) {
  return {std::bit_cast<std::uint32_t>(c[0]), std::bit_cast<std::uint32_t>(c[1]), std::bit_cast<std::uint32_t>(c[2])};
}

class BatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchTest, EachElementIsBitForBitTheSingleResult) {
  const std::vector<ColorTriple> inputs = MixedInputs();
  std::vector<ColorTriple> outputs(inputs.size());
  GetParam().batch(inputs, outputs);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    ASSERT_EQ(Bits(outputs[i]), Bits(GetParam().single(inputs[i]))) << "element " << i;
  }
}

// Conversion in place is held to the single-colour functions for every instruction set in
// batch_kernels_test.cpp; here, what the spans may be.

// The spans a batch call refuses, with std::invalid_argument and nothing written: lengths that
// differ, and an output that overlaps the input without being the same memory. `in` and `out`
// are offsets into one buffer of 8 colours.
struct RefusedSpans {
  const char* name;
  std::size_t in;
  std::size_t inSize;
  std::size_t out;
  std::size_t outSize;
};

constexpr RefusedSpans kRefusedSpans[] = {{"OutputShorter", 0, 3, 4, 2},
                                          {"OutputLonger", 0, 3, 4, 4},
                                          {"OutputOneColorAhead", 0, 4, 1, 4},
                                          {"OutputOneColorBehind", 1, 4, 0, 4},
                                          {"OutputInsideInput", 0, 6, 2, 6}};

TEST_P(BatchTest, RefusesSpansOfOtherLengthsOrPartlyOverlappingAndWritesNothing) {
  for (const RefusedSpans& refused : kRefusedSpans) {
    SCOPED_TRACE(refused.name);
    std::vector<ColorTriple> buffer(16);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = {0.25f, 0.5f, static_cast<float>(i) / 16.0f};
    const std::vector<ColorTriple> before = buffer;
    const std::span<ColorTriple> all(buffer);
    EXPECT_THROW(GetParam().batch(all.subspan(refused.in, refused.inSize), all.subspan(refused.out, refused.outSize)),
                 std::invalid_argument);
    EXPECT_EQ(buffer, before);
  }
}

TEST_P(BatchTest, EmptySpansAndTheSameMemoryAreFine) {
  EXPECT_NO_THROW(GetParam().batch({}, {}));
  std::vector<ColorTriple> colors(5, ColorTriple{0.25f, 0.5f, 0.75f});
  EXPECT_NO_THROW(GetParam().batch(colors, colors));
  EXPECT_EQ(Bits(colors[4]), Bits(GetParam().single(ColorTriple{0.25f, 0.5f, 0.75f})));
}

// The casts pick each overload out of its set.
#define PIGMORA_BATCH_CASE(name, ...) BatchCase{#name, static_cast<Single>(name), static_cast<Batch>(name)},
const BatchCase kBatchCases[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_BATCH_CASE)};
#undef PIGMORA_BATCH_CASE

INSTANTIATE_TEST_SUITE_P(TripleConversions, BatchTest, ::testing::ValuesIn(kBatchCases), testing::NameOfCase());

// The span forms of the conversions whose elements differ from float triples on one side or
// both (CMYK, bytes, integers, packed values), each held to its single-colour function.
template <class In, class Out>
using SpanForm = void (*)(std::span<const In>, std::span<Out>);
template <class In, class Out>
using SingleForm = Out (*)(const In&);

template <class In, class Out, SpanForm<In, Out> batch, SingleForm<In, Out> single>
void ExpectEachElementIsTheSingleResult() {
  const std::vector<In> inputs = testing::MixedElements<In>(4096, 20240611u);
  std::vector<Out> outputs(inputs.size());
  batch(inputs, outputs);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    ASSERT_TRUE(testing::SameBits(outputs[i], single(inputs[i]))) << "element " << i;
  }
}

// Sizes that differ, and an output shifted against the input either way by less than the
// smaller span (by 48 bytes, which keeps every element type aligned), are refused unwritten.
template <class In, class Out, SpanForm<In, Out> batch, SingleForm<In, Out>>
void ExpectRefusalsWriteNothing() {
  const std::vector<In> inputs = testing::MixedElements<In>(64, 7u);
  std::vector<Out> shorter(63), longer(65);
  const std::vector<Out> shorterBefore = shorter, longerBefore = longer;
  EXPECT_THROW(batch(inputs, shorter), std::invalid_argument);
  EXPECT_THROW(batch(inputs, longer), std::invalid_argument);
  EXPECT_TRUE(testing::SameBits(shorter, shorterBefore));
  EXPECT_TRUE(testing::SameBits(longer, longerBefore));

  std::vector<std::uint32_t> buffer((64 * (sizeof(In) + sizeof(Out)) + 48) / 4, 0x3F0A5A5Au);
  const std::vector<std::uint32_t> before = buffer;
  EXPECT_THROW(batch(ElementsAt<const In>(buffer, 0, 64), ElementsAt<Out>(buffer, 48, 64)), std::invalid_argument);
  EXPECT_THROW(batch(ElementsAt<const In>(buffer, 48, 64), ElementsAt<Out>(buffer, 0, 64)), std::invalid_argument);
  EXPECT_EQ(buffer, before);
  EXPECT_NO_THROW(batch({}, {}));
}

// An output starting where the input does: taken when its elements are no larger, each colour
// being read before its place is written, and refused unwritten when they are larger.
template <class In, class Out, SpanForm<In, Out> batch, SingleForm<In, Out> single>
void ExpectOutputAtTheInputOnlyWhereItFits() {
  const std::vector<In> inputs = testing::MixedElements<In>(100, 11u);
  std::vector<std::uint32_t> buffer(100 * std::max(sizeof(In), sizeof(Out)) / 4);
  std::memcpy(buffer.data(), inputs.data(), inputs.size() * sizeof(In));
  const std::vector<std::uint32_t> before = buffer;
  const std::span<const In> in = ElementsAt<const In>(buffer, 0, inputs.size());
  const std::span<Out> out = ElementsAt<Out>(buffer, 0, inputs.size());
  if constexpr (sizeof(Out) <= sizeof(In)) {
    batch(in, out);
    std::vector<Out> outputs(inputs.size());
    std::memcpy(outputs.data(), buffer.data(), outputs.size() * sizeof(Out));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      ASSERT_TRUE(testing::SameBits(outputs[i], single(inputs[i]))) << "element " << i;
    }
  } else {
    EXPECT_THROW(batch(in, out), std::invalid_argument);
    EXPECT_EQ(buffer, before);
  }
}

struct EachColorCase {
  const char* name;
  void (*eachElement)();
  void (*refusals)();
  void (*outputAtTheInput)();
};

// Each single-colour function with its colour taken by reference, whether the library's takes
// it so or by value: one_color::PackedToRGB.
namespace one_color {
#define PIGMORA_ONE_COLOR(name, from, to)      \
  colors::to name(const colors::from& color) { \
    return pigmora::name(color);               \
  }
PIGMORA_EACH_COLOR_CONVERSIONS(PIGMORA_ONE_COLOR)
#undef PIGMORA_ONE_COLOR
}  // namespace one_color

// The span form is picked out of its overload set by the template parameter it initialises.
#define PIGMORA_EACH_COLOR_CASE(name, from, to)                                                             \
  EachColorCase{#name, ExpectEachElementIsTheSingleResult<colors::from, colors::to, name, one_color::name>, \
                ExpectRefusalsWriteNothing<colors::from, colors::to, name, one_color::name>,                \
                ExpectOutputAtTheInputOnlyWhereItFits<colors::from, colors::to, name, one_color::name>},
const EachColorCase kEachColorCases[] = {PIGMORA_EACH_COLOR_CONVERSIONS(PIGMORA_EACH_COLOR_CASE)};
#undef PIGMORA_EACH_COLOR_CASE

class EachColorBatchTest : public ::testing::TestWithParam<EachColorCase> {};

TEST_P(EachColorBatchTest, EachElementIsBitForBitTheSingleResult) {
  GetParam().eachElement();
}

TEST_P(EachColorBatchTest, RefusesSpansOfOtherLengthsOrPartlyOverlappingAndWritesNothing) {
  GetParam().refusals();
}

TEST_P(EachColorBatchTest, TakesAnOutputAtTheInputOnlyWhereItsElementsFit) {
  GetParam().outputAtTheInput();
}

INSTANTIATE_TEST_SUITE_P(Conversions, EachColorBatchTest, ::testing::ValuesIn(kEachColorCases), testing::NameOfCase());

TEST(RGBToPackedBatch, EachElementIsTheSingleResult) {
  const std::vector<ColorTriple> inputs = MixedInputs();
  std::vector<std::uint32_t> packed(inputs.size());
  RGBToPacked(inputs, packed);
  for (std::size_t i = 0; i < inputs.size(); ++i) ASSERT_EQ(packed[i], RGBToPacked(inputs[i])) << "element " << i;
}

// The packed forms write 4 bytes for every 12 they read: an output at the input's own start
// only ever overwrites colours already read, any other overlap is refused.
TEST(PackedBatch, RefusesOtherLengthsAndOverlapExceptAtTheSameStart) {
  using PackedBatch = void (*)(std::span<const ColorTriple>, std::span<std::uint32_t>);
  for (const PackedBatch batch : {PackedBatch{&RGBToPacked}, PackedBatch{&HSLToPacked}}) {
    std::vector<std::uint32_t> packed(2, 0xDEADBEEFu);
    const std::vector<ColorTriple> inputs(3, ColorTriple{1, 1, 1});
    EXPECT_THROW(batch(inputs, packed), std::invalid_argument);
    EXPECT_EQ(packed, (std::vector<std::uint32_t>{0xDEADBEEFu, 0xDEADBEEFu}));

    std::vector<ColorTriple> colors(4, ColorTriple{1, 1, 1});
    const std::vector<ColorTriple> before = colors;
    const auto bytes = std::as_writable_bytes(std::span(colors));
    const std::span<std::uint32_t> words(reinterpret_cast<std::uint32_t*>(bytes.data()), bytes.size() / 4);
    EXPECT_THROW(batch(std::span(colors).first(2), words.subspan(1, 2)), std::invalid_argument);
    EXPECT_EQ(colors, before);
    EXPECT_NO_THROW(batch(std::span(colors).first(2), words.first(2)));
    EXPECT_NO_THROW(batch({}, {}));
  }
}

}  // namespace
}  // namespace pigmora
