// The program's main body: start-up, then one frame at a time until the window is closed.
// All program-wide state lives in ProgramState, which main owns and passes by reference.
#pragma once

#include <iosfwd>
#include <string>

#include "app/cursor_tracker.h"
#include "blobs/mouse.h"
#include "blobs/random.h"
#include "grid/grid.h"
#include "platform/platform.h"

namespace pigmora {

inline constexpr const char* kWindowTitle = "Pigmora";

struct ProgramState {
  MiceState blobs;
  CursorState cursor;
  Grid grid;
  ImageHandle canvas = -1;
};

// Seeds the generator from the clock, opens the window, creates the canvas and clears it to
// opaque white. Returns false, with a one-line reason in `error`, when the window cannot open.
bool StartUp(ProgramState& state, Platform& platform, RandomSource& random, std::string& error);

// One pass of the frame loop. Returns false, doing nothing else, when the close request was
// set; the program then ends with exit code 0.
bool RunFrame(ProgramState& state, Platform& platform, RandomSource& random);

// Draws the canvas enlarged four times over the whole window and presents it, paced.
void PresentCanvas(Platform& platform, ImageHandle canvas);

// Start-up, then frames until the window is closed. Returns the exit code: 0 after a close,
// 1 (with one line on `errors`) when the window cannot open.
int RunProgram(ProgramState& state, Platform& platform, RandomSource& random, std::ostream& errors);

}  // namespace pigmora
