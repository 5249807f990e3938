// Every parallel batch form is the one-thread span form of the same name run on runs of the
// batch at the same time; the kernels give each colour the same bits wherever a run starts.
#include "colormodels/parallel.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "colormodels/batch.h"
#include "colormodels/colormodels.h"
#include "colormodels/split_over_cores.h"

namespace pigmora {
namespace {

// Colours per run: enough that handing a run to a thread costs little beside converting it
// (some tens of microseconds even for the quickest conversions).
constexpr std::size_t kColoursPerRun = 16384;

// Runs convert at the same time, so a run must not write what another still has to read: `out`
// is either `in` itself or elsewhere.
template <class Out>
void RequireSameOrApart(std::span<const ColorTriple> in, std::span<Out> out) {
  const std::less<const void*> before;
  const void* inBegin = in.data();
  const void* inEnd = in.data() + in.size();
  const void* outBegin = out.data();
  const void* outEnd = out.data() + out.size();
  const bool apart = !before(outBegin, inEnd) || !before(inBegin, outEnd);
  const bool same = std::is_same_v<Out, ColorTriple> && inBegin == outBegin;
  if (!apart && !same) throw std::invalid_argument("batch conversion: output partly overlaps input");
}

// out[i] = Batch(in)[i], the batch cut into runs converted at the same time:
// SplitBatch<ColorTriple, HSLToRGB>(in, out). Naming the span form through a function-pointer
// parameter of this exact type picks it out of its overload set.
template <class Out, void (*Batch)(std::span<const ColorTriple>, std::span<Out>)>
void SplitBatch(std::span<const ColorTriple> in, std::span<Out> out) {
  RequireSameSize(in.size(), out.size());
  RequireSameOrApart(in, out);
  SplitOverCores(in.size(), kColoursPerRun, [in, out](std::size_t begin, std::size_t end) {
    const std::span<const ColorTriple> runIn = in.subspan(begin, end - begin);
    const std::span<Out> runOut = out.subspan(begin, end - begin);
    Batch(runIn, runOut);
    NoteRunMemory(runIn.data(), runIn.size_bytes(), runOut.data(), runOut.size_bytes());
  });
}

}  // namespace

// clang-format off
void RGBToHSL(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToHSL>(in, out); }
void HSLToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, HSLToRGB>(in, out); }
void RGBToHSV(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToHSV>(in, out); }
void HSVToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, HSVToRGB>(in, out); }
void RGBToHCY(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToHCY>(in, out); }
void HCYToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, HCYToRGB>(in, out); }
void RGBToXYZ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToXYZ>(in, out); }
void XYZToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, XYZToRGB>(in, out); }
void XYZToLab(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, XYZToLab>(in, out); }
void LabToXYZ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, LabToXYZ>(in, out); }
void RGBToLab(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToLab>(in, out); }
void LabToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, LabToRGB>(in, out); }
void RGBToCMY(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToCMY>(in, out); }
void CMYToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, CMYToRGB>(in, out); }
void RGBToYIQ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToYIQ>(in, out); }
void YIQToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, YIQToRGB>(in, out); }
void RGBToYUV(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, RGBToYUV>(in, out); }
void YUVToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out) { SplitBatch<ColorTriple, YUVToRGB>(in, out); }
void RGBToPacked(Parallel, std::span<const ColorTriple> in, std::span<std::uint32_t> out) { SplitBatch<std::uint32_t, RGBToPacked>(in, out); }
// clang-format on

}  // namespace pigmora
