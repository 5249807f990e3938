#include "parallel/corrector.h"

#include <algorithm>
#include <cstddef>

#include "corrector/internal/fast_correction.h"
#include "parallel/internal/split_over_cores.h"

namespace pigmora {
namespace {

// Pixels per run of rows: enough that handing a run to a thread costs little beside correcting
// it (some tens of microseconds).
constexpr int kPixelsPerRun = 16384;

// Tells the thread sanitizer of the pixels of rows [begin, end): read in `source`, written in
// `target` (see NoteRunMemory).
void NoteRowsMemory(ConstPixelView source, PixelView target, int begin, int end) {
  const std::size_t rowBytes =
      static_cast<std::size_t>(source.Width()) * static_cast<std::size_t>(BytesPerPixel(source.Format()));
  for (int y = begin; y < end; ++y) NoteRunMemory(source.Row(y), rowBytes, target.Row(y), rowBytes);
}

void CorrectRowsOverCores(Parallel how, const FastCorrection& fast, ConstPixelView source, PixelView target) {
  const int rowsPerRun = std::max(1, kPixelsPerRun / std::max(1, source.Width()));
  SplitOverCores(how, static_cast<std::size_t>(source.Height()), static_cast<std::size_t>(rowsPerRun),
                 [&](std::size_t begin, std::size_t end) {
                   fast.CorrectRows(source, target, static_cast<int>(begin), static_cast<int>(end));
                   NoteRowsMemory(source, target, static_cast<int>(begin), static_cast<int>(end));
                 });
}

}  // namespace

void CorrectPixmap(Parallel how, colorcorrector& corrector, Pixmap& pixmap) {
  const auto fast = FastCorrection::For(corrector, pixmap.Format());
  if (!fast) {
    corrector.CorrectPixmap(pixmap);
    return;
  }
  CorrectRowsOverCores(how, *fast, pixmap.View(), pixmap.View());
}

void CorrectPixels(Parallel how, colorcorrector& corrector, PixelView pixels) {
  const auto fast = FastCorrection::For(corrector, pixels.Format());
  if (!fast) {
    corrector.CorrectPixels(pixels);
    return;
  }
  CorrectRowsOverCores(how, *fast, pixels, pixels);
}

Pixmap GetCorrectedPixmap(Parallel how, colorcorrector& corrector, const Pixmap& source) {
  const auto fast = FastCorrection::For(corrector, source.Format());
  if (!fast) return corrector.GetCorrectedPixmap(source);
  Pixmap result = NewCorrectedBuffer(source);
  CorrectRowsOverCores(how, *fast, source.View(), result.View());
  return result;
}

}  // namespace pigmora
