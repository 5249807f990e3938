/*
 * Joins the cursor tracker, blobs, brush and renderer into a frame, all working on one
 * ProgramState. StartUp has to succeed before RunFrame, which needs the canvas it creates.
 * RunProgram loops over RunFrame, while web_main.cpp calls StartUp and RunFrame itself.
 */
#include "app/program.h"

#include <ostream>

#include "grid/brush.h"
#include "grid/render.h"

namespace pigmora {
namespace {

constexpr WindowSettings kWindow{512, 512, 0, 60, 0};
constexpr ImageSettings kCanvas{kGridSize, kGridSize, 1, true};
// 512 window pixels / 4 = 128 canvas pixels a side, so window size, grid size and scale have to
// change together.
constexpr float kCanvasScale = 4.0f;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

}  // namespace

bool StartUp(ProgramState& state, Platform& platform, RandomSource& random, std::string& error) {
  random.Seed(platform.Milliseconds());
  platform.SetTitle(kWindowTitle);
  if (!platform.OpenWindow(kWindow, error)) return false;
  state.canvas = platform.CreateImage(kCanvas);
  // Every pixel is overwritten by the first frame before anything shows; white is a safe start.
  platform.LockImage(state.canvas, 0, true, true).Clear(kOpaqueWhite);
  platform.UnlockImage(state.canvas, 0);
  return true;
}

bool RunFrame(ProgramState& state, Platform& platform, RandomSource& random) {
  if (platform.CloseRequested()) return false;
  // Comes first because the blobs and brush below read this frame's snapshot; the platform serves
  // as both input and clock.
  UpdateCursor(state.cursor, platform, platform);
  mouse::handle(state.blobs, random, platform, PointerOf(state.cursor));
  ApplyBrush(state.grid, DragOf(state.cursor));
  // Drawn after the blobs and brush have run, so their changes show in this same frame.
  RenderGrid(state.grid, state.blobs.mice, platform.LockImage(state.canvas, 0, true, true));
  platform.UnlockImage(state.canvas, 0);
  PresentCanvas(platform, state.canvas);
  return true;
}

void PresentCanvas(Platform& platform, ImageHandle canvas) {
  platform.SetDrawScale(kCanvasScale, kCanvasScale);
  platform.DrawImage(canvas, 0, 0.0f, 0.0f);
  platform.PresentPaced();
}

int RunProgram(ProgramState& state, Platform& platform, RandomSource& random, std::ostream& errors) {
  std::string error;
  if (!StartUp(state, platform, random, error)) {
    errors << "pigmora: " << error << '\n';
    return 1;
  }
  while (RunFrame(state, platform, random)) {
  }
  // Reached only after a close request; a failed start returns 1 above without it.
  platform.EndProgram(0);
  return 0;
}

}  // namespace pigmora
