#include "parallel/internal/split_over_cores.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#if defined(PIGMORA_TSAN_ANNOTATIONS)
#include <sanitizer/tsan_interface.h>

// Exported by the sanitizer's runtime, though not declared in its public header.
extern "C" void __tsan_read_range(void* address, unsigned long size);
extern "C" void __tsan_write_range(void* address, unsigned long size);
#endif

namespace pigmora {
namespace {

// oneTBB's threads meet inside its own library, which the thread sanitizer does not see into,
// so under the sanitizer this file is compiled without instrumentation and tells it instead
// what oneTBB guarantees: everything before the split happens before each range's call, and
// each call happens before the split returns. Calls of different ranges get no edge between
// them, so a race between two ranges is still found.
struct SplitEdges {
#if defined(PIGMORA_TSAN_ANNOTATIONS)
  char start = 0, end = 0;
  void BeforeSplit() {
    __tsan_release(&start);
  }
  void BeforeRange() {
    __tsan_acquire(&start);
  }
  void AfterRange() {
    __tsan_release(&end);
  }
  void AfterSplit() {
    __tsan_acquire(&end);
  }
#else
  void BeforeSplit() {}
  void BeforeRange() {}
  void AfterRange() {}
  void AfterSplit() {}
#endif
};

}  // namespace

void SplitOverCores(Parallel how, std::size_t count, std::size_t grain,
                    const std::function<void(std::size_t begin, std::size_t end)>& body) {
  if (count == 0) return;
  const int limit = how.MaxThreads();
  if (limit == 1) {
    body(0, count);
    return;
  }
  SplitEdges edges;
  edges.BeforeSplit();
  const auto split = [&] {
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, grain),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                        edges.BeforeRange();
                        body(range.begin(), range.end());
                        edges.AfterRange();
                      });
  };
  // The arena the caller is in already (oneTBB's own, of every core, unless the caller made
  // one) serves any limit that it does not exceed; a lower limit gets an arena of its own.
  if (limit == 0 || limit >= tbb::this_task_arena::max_concurrency()) {
    split();
  } else {
    tbb::task_arena limited(limit);
    limited.execute(split);
  }
  edges.AfterSplit();
}

void NoteRunMemory(const void* read, std::size_t readBytes, const void* written, std::size_t writtenBytes) {
#if defined(PIGMORA_TSAN_ANNOTATIONS)
  __tsan_read_range(const_cast<void*>(read), readBytes);
  __tsan_write_range(const_cast<void*>(written), writtenBytes);
#else
  static_cast<void>(read), static_cast<void>(readBytes), static_cast<void>(written), static_cast<void>(writtenBytes);
#endif
}

}  // namespace pigmora
