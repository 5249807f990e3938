// Every parallel batch form is the one-thread span form of the same name run on runs of the
// batch at the same time; the kernels give each colour the same bits wherever a run starts.
#include "parallel/colormodels.h"

#include <cstddef>
#include <stdexcept>

#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "colormodels/internal/batch.h"
#include "colormodels/internal/difference_batch.h"
#include "parallel/internal/split_over_cores.h"

namespace pigmora {
namespace {

// Colours per run: enough that handing a run to a thread costs little beside converting it
// (some tens of microseconds even for the quickest conversions).
constexpr std::size_t kColorsPerRun = 16384;

// out[i] = Batch(in)[i], the batch cut into runs converted at the same time:
// SplitBatch<ColorTriple, ColorTriple, HSLToRGB>(how, in, out). Naming the span form through a
// function-pointer parameter of this exact type picks it out of its overload set.
template <class In, class Out, void (*Batch)(std::span<const In>, std::span<Out>)>
void SplitBatch(Parallel how, std::span<const In> in, std::span<Out> out) {
  RequireBatchSpans(in, out);
  // Where an output element is smaller than an input one, a run written over the input would
  // overwrite colours that the runs after it have yet to read.
  if (sizeof(Out) != sizeof(In) && !in.empty() && static_cast<const void*>(in.data()) == out.data()) {
    throw std::invalid_argument("batch conversion: this parallel batch cannot be written over its input");
  }
  SplitOverCores(how, in.size(), kColorsPerRun, [in, out](std::size_t begin, std::size_t end) {
    const std::span<const In> runIn = in.subspan(begin, end - begin);
    const std::span<Out> runOut = out.subspan(begin, end - begin);
    Batch(runIn, runOut);
    NoteRunMemory(runIn.data(), runIn.size_bytes(), runOut.data(), runOut.size_bytes());
  });
}

// Pairs of colours per run of a colour difference: DeltaE2000 costs some ten times a conversion.
constexpr std::size_t kPairsPerRun = 4096;

// Colour-palette pairs per run of a nearest-colour search, counted over the whole palette.
constexpr std::size_t kPairsPerNearestRun = 65536;

using PairSpans = void (*)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<float>);
using OneColorSpans = void (*)(const ColorTriple&, std::span<const ColorTriple>, std::span<float>);
using NearestSpans = void (*)(std::span<const ColorTriple>, std::span<const ColorTriple>, std::span<std::uint32_t>);

// out = Batch(first, second), the spans checked whole and then cut into runs.
template <PairSpans Batch>
void SplitPairs(Parallel how, std::span<const ColorTriple> first, std::span<const ColorTriple> second,
                std::span<float> out) {
  RequireDifferenceSpans(first, second, out);
  SplitOverCores(how, first.size(), kPairsPerRun, [first, second, out](std::size_t begin, std::size_t end) {
    Batch(first.subspan(begin, end - begin), second.subspan(begin, end - begin), out.subspan(begin, end - begin));
    NoteRunMemory(first.data() + begin, (end - begin) * sizeof(ColorTriple), out.data() + begin,
                  (end - begin) * sizeof(float));
    NoteRunMemory(second.data() + begin, (end - begin) * sizeof(ColorTriple), out.data() + begin,
                  (end - begin) * sizeof(float));
  });
}

template <OneColorSpans Batch>
void SplitFromOne(Parallel how, const ColorTriple& color, std::span<const ColorTriple> second, std::span<float> out) {
  RequireDifferenceSpans(second, out);
  const ColorTriple one = color;
  SplitOverCores(how, second.size(), kPairsPerRun, [&one, second, out](std::size_t begin, std::size_t end) {
    Batch(one, second.subspan(begin, end - begin), out.subspan(begin, end - begin));
    NoteRunMemory(second.data() + begin, (end - begin) * sizeof(ColorTriple), out.data() + begin,
                  (end - begin) * sizeof(float));
  });
}

template <NearestSpans Batch>
void SplitNearest(Parallel how, std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,
                  std::span<std::uint32_t> out) {
  RequireNearestSpans(colors, palette, out);
  const std::size_t grain = palette.empty() ? kPairsPerNearestRun : 1 + kPairsPerNearestRun / palette.size();
  SplitOverCores(how, colors.size(), grain, [colors, palette, out](std::size_t begin, std::size_t end) {
    Batch(colors.subspan(begin, end - begin), palette, out.subspan(begin, end - begin));
    NoteRunMemory(colors.data() + begin, (end - begin) * sizeof(ColorTriple), out.data() + begin,
                  (end - begin) * sizeof(std::uint32_t));
  });
}

}  // namespace

#define PIGMORA_PARALLEL_DIFFERENCES(name, ...)                                                                  \
  void name(Parallel how, std::span<const ColorTriple> first, std::span<const ColorTriple> second,               \
            std::span<float> out) {                                                                              \
    SplitPairs<name>(how, first, second, out);                                                                   \
  }                                                                                                              \
  void name(Parallel how, const ColorTriple& color, std::span<const ColorTriple> second, std::span<float> out) { \
    SplitFromOne<name>(how, color, second, out);                                                                 \
  }                                                                                                              \
  void Nearest##name(Parallel how, std::span<const ColorTriple> colors, std::span<const ColorTriple> palette,    \
                     std::span<std::uint32_t> out) {                                                             \
    SplitNearest<Nearest##name>(how, colors, palette, out);                                                      \
  }
PIGMORA_COLOR_DIFFERENCES(PIGMORA_PARALLEL_DIFFERENCES)
#undef PIGMORA_PARALLEL_DIFFERENCES

#define PIGMORA_PARALLEL_FORM(name, from, to)                                            \
  void name(Parallel how, std::span<const colors::from> in, std::span<colors::to> out) { \
    SplitBatch<colors::from, colors::to, name>(how, in, out);                            \
  }
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_PARALLEL_FORM)
PIGMORA_QUAD_CONVERSIONS(PIGMORA_PARALLEL_FORM)
PIGMORA_PACKING_CONVERSIONS(PIGMORA_PARALLEL_FORM)
#undef PIGMORA_PARALLEL_FORM

}  // namespace pigmora
