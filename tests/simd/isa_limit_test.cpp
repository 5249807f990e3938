// Run by ctest with PIGMORA_ISA=baseline: every family of kernels (the colour conversions, the
// renderer's and the corrector's) runs its baseline copy, whatever the CPU, so a limit set from
// outside reaches them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "colormodels/kernels/kernels.h"
#include "corrector/kernels/correct_row.h"
#include "grid/kernels/tint_kernel.h"
#include "simd/instruction_sets.h"

namespace pigmora {
namespace {

constexpr simd::InstructionSet kBaseline = simd::InstructionSet::kBaseline;

TEST(IsaLimitTest, EveryFamilyRunsTheBaselineWhenLimitedToIt) {
  const char* limit = std::getenv("PIGMORA_ISA");
  ASSERT_NE(limit, nullptr) << "ctest runs this test with PIGMORA_ISA=baseline";
  ASSERT_EQ(std::string_view(limit), "baseline");
  EXPECT_EQ(simd::ChosenInstructionSet(), kBaseline);
  EXPECT_EQ(&colormodels_kernels::ActiveKernels(), colormodels_kernels::KernelsFor(kBaseline));
  EXPECT_EQ(&grid_kernels::ActiveKernels(), grid_kernels::KernelsFor(kBaseline));
  EXPECT_EQ(&corrector_kernels::ActiveKernels(), corrector_kernels::KernelsFor(kBaseline));
}

}  // namespace
}  // namespace pigmora
