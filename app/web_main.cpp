// Pigmora in a web page: start-up as on the desktop, then one frame in each animation callback
// that the paced present lets through. The page (app/web/index.html) shows the canvas and
// reads the figures reported here (app/web/page_figures.js) for its tests.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/program.h"
#include "blobs/random.h"
#include "platform/backends/web_platform.h"

extern "C" void pigmora_page_report_frame(int blobs, double workMilliseconds);

namespace pigmora {
namespace {

// Everything the program keeps between callbacks; made at start-up and kept until the page
// goes away.
struct WebProgram {
  ProgramState state;
  WebPlatform platform{"#canvas"};
  UniformRandom random;
};

EM_BOOL OnAnimationFrame(double time, void* userData) {
  auto& program = *static_cast<WebProgram*>(userData);
  if (!program.platform.FrameDue(time)) return EM_TRUE;
  const double started = emscripten_performance_now();
  if (!RunFrame(program.state, program.platform, program.random)) {
    program.platform.EndProgram(0);
    return EM_FALSE;
  }
  pigmora_page_report_frame(program.state.blobs.micecount, emscripten_performance_now() - started);
  return EM_TRUE;
}

// Starts the program in the page. Returns the exit code of a start that failed, or 0 with the
// animation callbacks set to run the frames.
int StartInPage() {
  // Outlives this function: the animation callbacks run after main has returned.
  auto* program = new WebProgram;
  std::string error;
  if (!StartUp(program->state, program->platform, program->random, error)) {
    std::fprintf(stderr, "pigmora: %s\n", error.c_str());
    delete program;
    return 1;
  }
  emscripten_request_animation_frame_loop(OnAnimationFrame, program);
  return 0;
}

}  // namespace
}  // namespace pigmora

int main() {
  // The web build has no exception support, so a throw ends the program where it happens;
  // the catch keeps main exception-free for tools that read it as ordinary C++.
  try {
    return pigmora::StartInPage();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pigmora: %s\n", failure.what());
    return 1;
  }
}
