// Pigmora: a 128 x 128 grid of HSL cells to paint with the mouse, tinted by wandering blobs.
#include <iostream>

#include "app/program.h"
#include "blobs/random.h"
#include "platform/backends/sdl_platform.h"

int main() {
  pigmora::ProgramState state;
  pigmora::SdlPlatform platform;
  pigmora::UniformRandom random;
  return pigmora::RunProgram(state, platform, random, std::cerr);
}
