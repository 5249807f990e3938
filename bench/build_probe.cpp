// One build's batch conversions behind a single C entry point, compiled into a shared module by
// scripts/compare_builds.sh. Two builds of the library, each loaded as a module with its own
// symbols, can then be timed side by side in one process (compare_builds.cpp). The names come
// from the build's own conversion list, so a build with more or fewer conversions still loads.
#include <cstddef>
#include <cstring>
#include <span>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"

// Converts `count` colours of three floats from `in` to `out` with the batch form of the
// conversion called `name`; 0 when this build has it, -1 when not.
extern "C" [[gnu::visibility("default")]] int pigmora_probe_convert(const char* name, const void* in, void* out,
                                                                    std::size_t count) {
  const std::span<const pigmora::ColorTriple> from(static_cast<const pigmora::ColorTriple*>(in), count);
  const std::span<pigmora::ColorTriple> to(static_cast<pigmora::ColorTriple*>(out), count);
#define PIGMORA_PROBE_CONVERSION(conversion, ...) \
  if (std::strcmp(name, #conversion) == 0) {      \
    pigmora::conversion(from, to);                \
    return 0;                                     \
  }
  PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_PROBE_CONVERSION)
#undef PIGMORA_PROBE_CONVERSION
  return -1;
}
