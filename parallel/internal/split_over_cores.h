// Internal: the one place where work is split over the cores, through oneTBB's parallel_for,
// and where a thread limit is kept. The parallel forms of the batch conversions and of the
// corrector's buffer operations call it; it is part of the library pigmora::parallel.
#pragma once

#include <cstddef>
#include <functional>

#include "parallel/tag.h"

namespace pigmora {

// Calls body(begin, end) for disjoint ranges that together cover [0, count), each of at least
// `grain` items where `count` allows; ranges run on the calling thread and on worker threads at
// the same time, in any order, never on more threads at once than `how` allows. Returns when
// every call has returned. A count below twice the grain, or a limit of one thread, is one call
// on the calling thread; a count of 0 is no call.
void SplitOverCores(Parallel how, std::size_t count, std::size_t grain,
                    const std::function<void(std::size_t begin, std::size_t end)>& body);

// Called by a range's body with the memory it reads and writes in full. Under the thread
// sanitizer this tells the sanitizer of those accesses: the vectorised kernels move 32 or 64
// bytes at a time, which it does not track, so a run that strayed into another's memory would
// otherwise go unseen. Does nothing in other builds.
void NoteRunMemory(const void* read, std::size_t readBytes, const void* written, std::size_t writtenBytes);

}  // namespace pigmora
