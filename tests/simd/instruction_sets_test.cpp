// The choice of instruction set every kernel family shares: the names, and the limit that
// PIGMORA_MAX_ISA puts on the widest set the CPU runs.
#include "simd/instruction_sets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/named_case.h"

namespace pigmora::simd {
namespace {

using testing::PrintTo;

// Walks the table in both directions, so a set added to it is covered without a change here. A
// failed lookup yields an empty optional, which never equals the set and so fails as well.
TEST(InstructionSetNamesTest, EveryNameGivesBackItsSet) {
  for (const NamedInstructionSet& named : kInstructionSets) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(InstructionSetNamed(named.name), named.set);
    EXPECT_STREQ(NameOf(named.set), named.name);
  }
}

// Names must match exactly: another case, a shortened name or a trailing space finds no set.
TEST(InstructionSetNamesTest, OtherNamesNameNoSet) {
  for (const std::string_view name : {"", "AVX2", "avx", "sse2", "avx512 ", "neon"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(InstructionSetNamed(name).has_value());
  }
}

// widest stands for what the CPU runs and limit for the variable's value, null when it is unset.
// Passing both in lets every combination be tested on any machine.
struct LimitCase {
  const char* name;
  InstructionSet widest;
  const char* limit;
  InstructionSet expected;
  bool warns;
};

class LimitInstructionSetTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitInstructionSetTest, NeverWidensAndWarnsOfNamesOfNoSet) {
  const LimitCase& test = GetParam();
  const LimitedInstructionSet limited = LimitInstructionSet(test.widest, test.limit);
  EXPECT_EQ(limited.set, test.expected);
  // std::string cannot be built from null, so a case that warns must give a limit.
  if (test.warns) {
    // The value as given, the variable's name, every accepted value and the set that runs.
    for (const std::string& part :
         {"PIGMORA_MAX_ISA=" + std::string(test.limit), std::string("(accepted: baseline, avx2, avx512)"),
          std::string("running ") + NameOf(test.widest)}) {
      EXPECT_NE(limited.warning.find(part), std::string::npos) << limited.warning << "\nlacks " << part;
    }
  } else {
    // A limit wider than the CPU's set is ignored without a warning.
    EXPECT_EQ(limited.warning, "");
  }
}

constexpr InstructionSet kBaseline = InstructionSet::kBaseline;
constexpr InstructionSet kAvx2 = InstructionSet::kAvx2;
constexpr InstructionSet kAvx512 = InstructionSet::kAvx512;

// The result is the narrower of the two sets: avx2 on an AVX-512 CPU gives AVX2, while avx512 on
// an AVX2 CPU stays AVX2. An unknown name limits nothing; it leaves the widest set and adds a
// warning.
INSTANTIATE_TEST_SUITE_P(Limits, LimitInstructionSetTest,
                         ::testing::Values(LimitCase{"Unset", kAvx512, nullptr, kAvx512, false},
                                           LimitCase{"Empty", kAvx512, "", kAvx512, false},
                                           LimitCase{"Avx2OnAvx512", kAvx512, "avx2", kAvx2, false},
                                           LimitCase{"BaselineOnAvx512", kAvx512, "baseline", kBaseline, false},
                                           LimitCase{"BaselineOnAvx2", kAvx2, "baseline", kBaseline, false},
                                           LimitCase{"SameAsWidest", kAvx2, "avx2", kAvx2, false},
                                           LimitCase{"Avx512OnAvx2StaysAvx2", kAvx2, "avx512", kAvx2, false},
                                           LimitCase{"Avx2OnBaselineStaysBaseline", kBaseline, "avx2", kBaseline,
                                                     false},
                                           LimitCase{"MisspeltNameWarns", kAvx512, "avx", kAvx512, true},
                                           LimitCase{"UpperCaseWarns", kAvx2, "AVX2", kAvx2, true},
                                           LimitCase{"TrailingSpaceWarns", kBaseline, "avx2 ", kBaseline, true}),
                         testing::NameOfCase());

TEST(ChosenInstructionSetTest, IsTheWidestTheCpuRunsWithoutALimit) {
  // With the variable set the choice may rightly be narrower than the widest set, so the
  // comparison below would not hold.
  if (std::getenv(kMaxIsaVariable) != nullptr) GTEST_SKIP() << kMaxIsaVariable << " is set for this run";
  EXPECT_EQ(ChosenInstructionSet(), WidestSetTheCpuRuns());
  EXPECT_TRUE(CpuRuns(ChosenInstructionSet()));
}

}  // namespace
}  // namespace pigmora::simd
