// The choice of instruction set every kernel family shares: the names, and the limit that
// PIGMORA_ISA puts on the widest set the CPU runs.
#include "simd/instruction_sets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "tests/support/named_case.h"

namespace pigmora::simd {
namespace {

using testing::PrintTo;

TEST(InstructionSetNamesTest, EveryNameGivesBackItsSet) {
  for (const NamedInstructionSet& named : kInstructionSets) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(InstructionSetNamed(named.name), named.set);
    EXPECT_STREQ(NameOf(named.set), named.name);
  }
}

TEST(InstructionSetNamesTest, OtherNamesNameNoSet) {
  for (const std::string_view name : {"", "AVX2", "avx", "sse2", "avx512 ", "neon"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(InstructionSetNamed(name).has_value());
  }
}

struct LimitCase {
  const char* name;
  InstructionSet widest;
  std::string_view limit;
  InstructionSet expected;
};

class LimitInstructionSetTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitInstructionSetTest, NeverWidensAndIgnoresNamesOfNoSet) {
  const LimitCase& test = GetParam();
  EXPECT_EQ(LimitInstructionSet(test.widest, test.limit), test.expected);
}

constexpr InstructionSet kBaseline = InstructionSet::kBaseline;
constexpr InstructionSet kAvx2 = InstructionSet::kAvx2;
constexpr InstructionSet kAvx512 = InstructionSet::kAvx512;

INSTANTIATE_TEST_SUITE_P(Limits, LimitInstructionSetTest,
                         ::testing::Values(LimitCase{"NoLimit", kAvx512, "", kAvx512},
                                           LimitCase{"Avx2OnAvx512", kAvx512, "avx2", kAvx2},
                                           LimitCase{"BaselineOnAvx512", kAvx512, "baseline", kBaseline},
                                           LimitCase{"BaselineOnAvx2", kAvx2, "baseline", kBaseline},
                                           LimitCase{"SameAsWidest", kAvx2, "avx2", kAvx2},
                                           LimitCase{"Avx512OnAvx2StaysAvx2", kAvx2, "avx512", kAvx2},
                                           LimitCase{"Avx2OnBaselineStaysBaseline", kBaseline, "avx2", kBaseline},
                                           LimitCase{"UnknownNameLimitsNothing", kAvx512, "avx3", kAvx512},
                                           LimitCase{"UpperCaseIsUnknown", kAvx512, "AVX2", kAvx512}),
                         testing::NameOfCase());

TEST(ChosenInstructionSetTest, IsTheWidestTheCpuRunsWithoutALimit) {
  if (std::getenv("PIGMORA_ISA") != nullptr) GTEST_SKIP() << "PIGMORA_ISA is set for this run";
  EXPECT_EQ(ChosenInstructionSet(), WidestSetTheCpuRuns());
  EXPECT_TRUE(CpuRuns(ChosenInstructionSet()));
}

}  // namespace
}  // namespace pigmora::simd
