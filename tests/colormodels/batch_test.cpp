#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "colormodels/colormodels.h"
#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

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
  for (ColorTriple& colour : inputs) colour = {component(), component(), component()};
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

TEST_P(BatchTest, ConvertsInPlaceWhenInAndOutAreTheSameMemory) {
  const std::vector<ColorTriple> inputs = MixedInputs();
  std::vector<ColorTriple> colours = inputs;
  GetParam().batch(colours, colours);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    ASSERT_EQ(Bits(colours[i]), Bits(GetParam().single(inputs[i]))) << "element " << i;
  }
}

TEST_P(BatchTest, SizeMismatchThrowsAndWritesNothing) {
  const std::vector<ColorTriple> inputs(3, ColorTriple{0.25f, 0.5f, 0.75f});
  const ColorTriple untouched{-7, -7, -7};
  for (const std::size_t outSize : {std::size_t{2}, std::size_t{4}}) {
    std::vector<ColorTriple> outputs(outSize, untouched);
    EXPECT_THROW(GetParam().batch(inputs, outputs), std::invalid_argument);
    for (const ColorTriple& out : outputs) EXPECT_EQ(out, untouched);
  }
}

TEST_P(BatchTest, EmptySpansAreFine) {
  EXPECT_NO_THROW(GetParam().batch({}, {}));
}

// The casts pick each overload out of its set.
#define PIGMORA_BATCH_CASE(name)                                   \
  BatchCase {                                                      \
#name, static_cast < Single>(name), static_cast < Batch>(name) \
  }

INSTANTIATE_TEST_SUITE_P(
    EveryTripleConversion, BatchTest,
    ::testing::Values(PIGMORA_BATCH_CASE(RGBToHSL), PIGMORA_BATCH_CASE(HSLToRGB), PIGMORA_BATCH_CASE(RGBToHSV),
                      PIGMORA_BATCH_CASE(HSVToRGB), PIGMORA_BATCH_CASE(RGBToHCY), PIGMORA_BATCH_CASE(HCYToRGB),
                      PIGMORA_BATCH_CASE(RGBToXYZ), PIGMORA_BATCH_CASE(XYZToRGB), PIGMORA_BATCH_CASE(XYZToLab),
                      PIGMORA_BATCH_CASE(LabToXYZ), PIGMORA_BATCH_CASE(RGBToLab), PIGMORA_BATCH_CASE(LabToRGB),
                      PIGMORA_BATCH_CASE(RGBToCMY), PIGMORA_BATCH_CASE(CMYToRGB), PIGMORA_BATCH_CASE(RGBToYIQ),
                      PIGMORA_BATCH_CASE(YIQToRGB), PIGMORA_BATCH_CASE(RGBToYUV), PIGMORA_BATCH_CASE(YUVToRGB)),
    testing::NameOfCase());

#undef PIGMORA_BATCH_CASE

TEST(RGBToPackedBatch, EachElementIsTheSingleResult) {
  const std::vector<ColorTriple> inputs = MixedInputs();
  std::vector<std::uint32_t> packed(inputs.size());
  RGBToPacked(inputs, packed);
  for (std::size_t i = 0; i < inputs.size(); ++i) ASSERT_EQ(packed[i], RGBToPacked(inputs[i])) << "element " << i;
}

TEST(RGBToPackedBatch, SizeMismatchThrowsAndWritesNothing) {
  const std::vector<ColorTriple> inputs(3, ColorTriple{1, 1, 1});
  std::vector<std::uint32_t> packed(2, 0xDEADBEEFu);
  EXPECT_THROW(RGBToPacked(inputs, packed), std::invalid_argument);
  EXPECT_EQ(packed, (std::vector<std::uint32_t>{0xDEADBEEFu, 0xDEADBEEFu}));
}

}  // namespace
}  // namespace pigmora
