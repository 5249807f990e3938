// The kernels' fast powers (the transfer steps of RGBToXYZ, XYZToRGB and XYZToLab) against
// std::pow, bit for bit: a strided sweep over every float binade of their power branches and
// beyond, the thresholds, and random bit patterns. The exhaustive sweep over every float of the
// power branches is the separate tool pow_exhaustive_check (too slow for a sanitizer build).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "colormodels/kernels/kernels.h"
#include "tests/colormodels/color_test_support.h"
#include "tests/colormodels/transfer_reference.h"
#include "tests/support/instruction_sets.h"

namespace pigmora {
namespace {

using colormodels_kernels::KernelTable;
using testing::PrintTo;

struct TransferCase {
  const char* name;
  float (*reference)(float);
  colormodels_kernels::ChannelKernel KernelTable::*kernel;
  float threshold;  // the power branch is taken above it
};

const TransferCase kTransferCases[] = {
    {"Linearise", testing::ReferenceLinearise, &KernelTable::LineariseChannel, 0.04045f},
    {"Encode", testing::ReferenceEncode, &KernelTable::EncodeChannel, 0.0031308f},
    {"LabF", testing::ReferenceLabF, &KernelTable::LabFChannel, 0.008856f}};

class TransferKernelTest : public ::testing::TestWithParam<TransferCase> {
 protected:
  // Every kernel set over `inputs`, compared bitwise with the reference formula.
  void ExpectReferenceBits(const std::vector<float>& inputs) const {
    std::vector<float> out(inputs.size());
    for (const testing::KernelsOfSet<KernelTable>& set :
         testing::EveryInstructionSet(colormodels_kernels::KernelsFor)) {
      SCOPED_TRACE(set.name);
      (set.kernels->*GetParam().kernel)(inputs.data(), out.data(), inputs.size());
      std::size_t mismatches = 0;
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float expected = GetParam().reference(inputs[i]);
        if (std::bit_cast<std::uint32_t>(out[i]) == std::bit_cast<std::uint32_t>(expected)) continue;
        if (++mismatches <= 5) {
          ADD_FAILURE() << GetParam().name << " of " << std::hexfloat << inputs[i] << " gave " << out[i]
                        << ", std::pow gives " << expected;
        }
      }
      EXPECT_EQ(mismatches, 0u);
    }
  }
};

// Every 61st float from just below the threshold to 2^8, past the fast power's domain (x < 4)
// into the std::pow fallback: about a million values per step.
TEST_P(TransferKernelTest, StridedSweepOverThePowerBranchMatchesStdPow) {
  std::vector<float> inputs;
  const auto first = std::bit_cast<std::uint32_t>(GetParam().threshold) - 1000;
  const auto last = std::bit_cast<std::uint32_t>(256.0f);
  for (std::uint32_t bits = first; bits <= last; bits += 61) inputs.push_back(std::bit_cast<float>(bits));
  ExpectReferenceBits(inputs);
}

// Around the threshold and the domain edges every float is checked.
TEST_P(TransferKernelTest, EveryFloatNearTheThresholdAndTheDomainEdgesMatchesStdPow) {
  std::vector<float> inputs;
  for (const float centre : {GetParam().threshold, 4.0f, 4.1649f, 0.0019531f, 1.0f}) {
    const auto middle = std::bit_cast<std::uint32_t>(centre);
    for (std::uint32_t bits = middle - 5000; bits <= middle + 5000; ++bits)
      inputs.push_back(std::bit_cast<float>(bits));
  }
  ExpectReferenceBits(inputs);
}

// Any bit pattern: negative values, denormals, NaN, infinities and huge values included.
TEST_P(TransferKernelTest, RandomBitPatternsMatchTheFormula) {
  std::mt19937 engine(29u);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::vector<float> inputs(200000);
  for (float& value : inputs) value = std::bit_cast<float>(bits(engine));
  for (const float special : {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    inputs.push_back(special);
  }
  ExpectReferenceBits(inputs);
}

INSTANTIATE_TEST_SUITE_P(PowerSteps, TransferKernelTest, ::testing::ValuesIn(kTransferCases), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
