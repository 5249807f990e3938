// The one place that splits work: ranges that cover the work once, never more threads at once
// than the limit allows, and limits that cannot hold refused where they are made.
#include "parallel/internal/split_over_cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "parallel/tag.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

TEST(ParallelTagTest, LimitsBelowOneThreadAreRefused) {
  for (const int threads : {0, -1, -2147483647 - 1}) {
    EXPECT_THROW(static_cast<void>(parallel.AtMost(threads)), std::invalid_argument) << threads;
  }
}

TEST(ParallelTagTest, KeepsTheLimitItWasGiven) {
  EXPECT_EQ(parallel.MaxThreads(), 0);
  EXPECT_EQ(parallel.AtMost(1).MaxThreads(), 1);
  EXPECT_EQ(parallel.AtMost(7).AtMost(3).MaxThreads(), 3);
  static_assert(parallel.AtMost(2).MaxThreads() == 2, "a limit is a constant expression");
}

// What a split did: the ranges it called the body with, the most calls that ran at once and the
// threads they ran on.
struct SplitRecord {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  int mostAtOnce = 0;
  std::vector<std::thread::id> threads;
};

SplitRecord RecordSplit(Parallel how, std::size_t count, std::size_t grain) {
  SplitRecord record;
  std::mutex recording;
  std::atomic<int> running{0};
  SplitOverCores(how, count, grain, [&](std::size_t begin, std::size_t end) {
    const int now = running.fetch_add(1) + 1;
    {
      const std::lock_guard<std::mutex> lock(recording);
      record.ranges.emplace_back(begin, end);
      record.mostAtOnce = std::max(record.mostAtOnce, now);
      record.threads.push_back(std::this_thread::get_id());
    }
    // Long enough that the other threads take ranges meanwhile, were they allowed to.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    running.fetch_sub(1);
  });
  return record;
}

struct LimitCase {
  const char* name;
  Parallel how;
  int mostThreads;  // 0: as many as there are cores
};

const LimitCase kLimits[] = {{"EveryCore", parallel, 0},
                             {"AtMostOne", parallel.AtMost(1), 1},
                             {"AtMostTwo", parallel.AtMost(2), 2},
                             {"AtMostThree", parallel.AtMost(3), 3},
                             {"FarMoreThanCores", parallel.AtMost(100000), 0}};

class SplitOverCoresTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SplitOverCoresTest, CoversTheWorkOnceWithinTheLimit) {
  constexpr std::size_t kCount = 1000;
  SplitRecord record = RecordSplit(GetParam().how, kCount, 10);
  std::sort(record.ranges.begin(), record.ranges.end());
  std::size_t next = 0;
  for (const auto& [begin, end] : record.ranges) {
    EXPECT_EQ(begin, next);
    EXPECT_LT(begin, end);
    next = end;
  }
  EXPECT_EQ(next, kCount);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int allowed = GetParam().mostThreads == 0 ? cores : GetParam().mostThreads;
  EXPECT_LE(record.mostAtOnce, allowed);
  std::sort(record.threads.begin(), record.threads.end());
  const auto distinct = std::unique(record.threads.begin(), record.threads.end()) - record.threads.begin();
  EXPECT_LE(distinct, allowed);
}

INSTANTIATE_TEST_SUITE_P(Limits, SplitOverCoresTest, ::testing::ValuesIn(kLimits), testing::NameOfCase());

TEST(SplitOverCoresOneThreadTest, RunsTheWholeWorkAsOneCallOnTheCallingThread) {
  const SplitRecord record = RecordSplit(parallel.AtMost(1), 100000, 10);
  ASSERT_EQ(record.ranges.size(), 1u);
  EXPECT_EQ(record.ranges[0], (std::pair<std::size_t, std::size_t>{0, 100000}));
  EXPECT_EQ(record.threads[0], std::this_thread::get_id());
}

TEST(SplitOverCoresOneThreadTest, NoWorkIsNoCall) {
  for (const Parallel how : {parallel, parallel.AtMost(1), parallel.AtMost(2)}) {
    EXPECT_TRUE(RecordSplit(how, 0, 10).ranges.empty());
  }
}

}  // namespace
}  // namespace pigmora
