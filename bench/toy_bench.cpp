// The toy's per-frame work on the headless platform: the whole frame during a drag (cursor
// update, blobs, brush, render) at several blob populations, and the brush and the renderer
// alone. Every fast path is measured beside the straightforward reference it replaced, so
// their ratio can be read from one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "app/cursor_tracker.h"
#include "blobs/mouse.h"
#include "blobs/random.h"
#include "grid/brush.h"
#include "grid/grid.h"
#include "grid/render.h"
#include "platform/backends/headless_platform.h"
#include "tests/grid/reference_grid.h"

namespace pigmora {
namespace {

constexpr std::int32_t kDragOriginX = 200;
constexpr std::int32_t kDragOriginY = 180;
constexpr std::int64_t kSwingFrames = 30;  // the pointer sweeps out and back over this many frames each way

// The pointer of frame `frame` of a drag: it swings out and back along a slanted line, 3 px
// across and 2 px up per frame, keeping at least 20 px from the origin on both axes, so both
// strengths are non-zero in every frame.
void PointerAt(std::int64_t frame, std::int32_t& x, std::int32_t& y) {
  const std::int64_t phase = frame % (2 * kSwingFrames);
  const auto step = static_cast<std::int32_t>(phase < kSwingFrames ? phase : 2 * kSwingFrames - phase);
  x = kDragOriginX + 20 + 3 * step;
  y = kDragOriginY - 20 - 2 * step;
}

// A toy without a window: headless platform, a fixed seed, a painted grid and a blob
// population held at `target` by re-adding blobs as they retire.
class ToyScene {
 public:
  explicit ToyScene(std::int32_t target) : target_(target), random_(20240607u) {
    platform_.KeepDrawCalls(false);
    PaintGrid();
    // Settle the drag origin with no button down, then hold the left button.
    platform_.Input().MovePointer(kDragOriginX, kDragOriginY);
    UpdateCursor(cursor_, platform_, platform_);
    platform_.Input().SetButton(MouseButton::Left, true);
    // Let the population spread over the grid before anything is measured.
    for (int frame = 0; frame < 400; ++frame) {
      NextCursor();
      mouse::handle(herd_, random_, platform_, PointerOf(cursor_));
      HoldPopulation();
    }
  }

  // The next frame's cursor snapshot: the pointer one step further along the drag.
  void NextCursor() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PointerAt(frame_++, x, y);
    platform_.Input().MovePointer(x, y);
    UpdateCursor(cursor_, platform_, platform_);
  }

  // Tops the population up to the target (and keeps an empty scene empty), as the space bar
  // would, so that the count stays at the target whatever retires.
  void HoldPopulation() {
    if (target_ == 0 && herd_.micecount > 0) {
      herd_.mice.Clear();
      herd_.micecount = 0;
    }
    while (herd_.micecount < target_) mouse::add(herd_, random_);
  }

  template <class Brush, class Render>
  void Frame(Brush brush, Render render) {
    NextCursor();
    mouse::handle(herd_, random_, platform_, PointerOf(cursor_));
    HoldPopulation();
    brush(grid_, DragOf(cursor_));
    render(grid_, herd_.mice, canvas_);
  }

  Grid& grid() { return grid_; }
  Drag drag() const { return DragOf(cursor_); }
  const MiceList& mice() const { return herd_.mice; }
  std::int32_t micecount() const { return herd_.micecount; }
  Pixmap& canvas() { return canvas_; }

 private:
  // Varied colours, some out of range as painting leaves them.
  void PaintGrid() {
    for (ColorTriple& cell : grid_.cells) {
      for (float& component : cell) component = static_cast<float>(random_.FloatBetween(-0.2, 1.2));
    }
  }

  std::int32_t target_;
  HeadlessPlatform platform_;
  UniformRandom random_;
  MiceState herd_;
  CursorState cursor_;
  Grid grid_;
  Pixmap canvas_{kGridSize, kGridSize, RGBA32, 4};
  std::int64_t frame_ = 0;
};

void SetFrameCounters(benchmark::State& state, std::int64_t blobsSeen) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["blobs"] = static_cast<double>(blobsSeen) / frames;
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// --- the whole frame's work ---

void BM_FrameFast(benchmark::State& state) {
  ToyScene scene(static_cast<std::int32_t>(state.range(0)));
  std::int64_t blobsSeen = 0;
  for (auto _ : state) {
    scene.Frame(ApplyBrush, RenderGrid);
    blobsSeen += scene.micecount();
  }
  benchmark::DoNotOptimize(scene.grid().cells.data());
  SetFrameCounters(state, blobsSeen);
}

void BM_FrameReference(benchmark::State& state) {
  ToyScene scene(static_cast<std::int32_t>(state.range(0)));
  std::int64_t blobsSeen = 0;
  for (auto _ : state) {
    scene.Frame(reference::ApplyBrush, reference::RenderGrid);
    blobsSeen += scene.micecount();
  }
  benchmark::DoNotOptimize(scene.grid().cells.data());
  SetFrameCounters(state, blobsSeen);
}

BENCHMARK(BM_FrameFast)->Arg(0)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameReference)->Arg(0)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// --- the brush alone: one painting drag applied over and over ---

template <void (*Brush)(Grid&, const Drag&)>
void BM_Brush(benchmark::State& state) {
  ToyScene scene(0);
  scene.NextCursor();
  for (auto _ : state) {
    Brush(scene.grid(), scene.drag());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGridCells);
}

BENCHMARK(BM_Brush<ApplyBrush>)->Name("BM_BrushFast")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Brush<reference::ApplyBrush>)->Name("BM_BrushReference")->Unit(benchmark::kMicrosecond);

// --- the renderer alone, over a frozen population of `range(0)` blobs ---

template <void (*Render)(const Grid&, const MiceList&, Pixmap&)>
void BM_Render(benchmark::State& state) {
  ToyScene scene(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    Render(scene.grid(), scene.mice(), scene.canvas());
    benchmark::ClobberMemory();
  }
  state.counters["blobs"] = static_cast<double>(scene.micecount());
  state.SetItemsProcessed(state.iterations() * kGridCells);
}

BENCHMARK(BM_Render<RenderGrid>)
    ->Name("BM_RenderFast")
    ->Arg(0)
    ->Arg(8)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Render<reference::RenderGrid>)
    ->Name("BM_RenderReference")
    ->Arg(0)
    ->Arg(8)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pigmora
