// The batch (span) overloads as a caller sees them: each element bit for bit the single-colour
// result, and the spans a call accepts or refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/toy/hsl_to_packed.h"
#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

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
