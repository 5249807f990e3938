// Run by ctest twice, each in a process of its own (each family chooses its kernels once):
// with PIGMORA_MAX_ISA=baseline, every family of kernels (the colour conversions, the renderer's
// and the corrector's) runs its baseline copy, whatever the CPU, so a limit set from outside
// reaches them all; with a value that names no set, every family runs the widest set the CPU
// runs and the value is reported once on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "colormodels/kernels/kernels.h"
#include "corrector/kernels/correct_row.h"
#include "grid/kernels/tint_kernel.h"
#include "simd/instruction_sets.h"

namespace pigmora {
namespace {

// Whether every family's active kernels are those of `set`.
void ExpectEveryFamilyRuns(simd::InstructionSet set) {
  EXPECT_EQ(&colormodels_kernels::ActiveKernels(), colormodels_kernels::KernelsFor(set));
  EXPECT_EQ(&grid_kernels::ActiveKernels(), grid_kernels::KernelsFor(set));
  EXPECT_EQ(&corrector_kernels::ActiveKernels(), corrector_kernels::KernelsFor(set));
}

TEST(IsaLimitTest, EveryFamilyFollowsTheLimitAndAnUnknownOneIsReportedOnce) {
  const char* limit = std::getenv(simd::kMaxIsaVariable);
  ASSERT_NE(limit, nullptr) << "ctest runs this test with " << simd::kMaxIsaVariable << " set";
  // Nothing has chosen yet: the first choice, made here, is the one that may warn.
  testing::internal::CaptureStderr();
  const simd::InstructionSet chosen = simd::ChosenInstructionSet();
  ExpectEveryFamilyRuns(chosen);
  EXPECT_EQ(simd::ChosenInstructionSet(), chosen);
  const std::string warnings = testing::internal::GetCapturedStderr();
  if (std::string_view(limit) == "baseline") {
    EXPECT_EQ(chosen, simd::InstructionSet::kBaseline);
    EXPECT_EQ(warnings, "");
  } else {
    ASSERT_FALSE(simd::InstructionSetNamed(limit).has_value()) << "run with baseline or with a name of no set";
    EXPECT_EQ(chosen, simd::WidestSetTheCpuRuns());
    EXPECT_EQ(warnings, simd::LimitInstructionSet(simd::WidestSetTheCpuRuns(), limit).warning + "\n");
  }
}

}  // namespace
}  // namespace pigmora
