// Runs the whole frame loop on the headless platform for many frames under a seeded stream of
// random input, checking after every frame that the blob count agrees with the list, every
// turn rate is within [-1, 1] and every canvas pixel is opaque.
//   soak_test FRAMES [PROGRAM_SEED [SCRIPT_SEED]]
// Prints one summary line; exits 1, naming the frame and the fault, on the first violation.
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/program.h"
#include "blobs/random.h"
#include "platform/backends/headless_platform.h"
#include "tests/soak/input_script.h"
#include "tests/soak/soak_checks.h"

namespace pigmora::soak {
namespace {

// 10,000 space presses in a million frames, and the same rate in shorter runs.
constexpr std::uint64_t kFramesPerSpacePress = 100;

struct Options {
  std::uint64_t frames = 0;
  std::uint32_t programSeed = 1;
  std::uint32_t scriptSeed = 2;
};

template <class T>
bool Parse(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  if (argc < 2 || argc > 4 || !Parse(argv[1], options.frames) || options.frames == 0) return std::nullopt;
  if (argc > 2 && !Parse(argv[2], options.programSeed)) return std::nullopt;
  if (argc > 3 && !Parse(argv[3], options.scriptSeed)) return std::nullopt;
  return options;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

int Run(const Options& options) {
  // Start-up seeds the generator from the clock, so the clock starts at the program seed.
  HeadlessPlatform platform(options.programSeed);
  platform.KeepDrawCalls(false);
  UniformRandom random(options.programSeed);
  ProgramState state;
  std::string error;
  if (!StartUp(state, platform, random, error)) {
    std::cerr << "soak: start-up failed: " << error << '\n';
    return 1;
  }
  InputScript script(options.scriptSeed, options.frames, options.frames / kFramesPerSpacePress);
  const Pixmap& canvas = platform.ImagePixels(state.canvas);
  std::int32_t mostBlobs = 0;
  for (std::uint64_t frame = 0; frame < options.frames; ++frame) {
    script.BeforeFrame(frame, platform.Input());
    if (!RunFrame(state, platform, random)) {
      std::cerr << "soak: frame " << frame << ": the frame loop ended without a close request\n";
      return 1;
    }
    if (const auto violation = FindViolation(state.blobs, canvas)) {
      std::cerr << "soak: frame " << frame << ": " << *violation << '\n';
      return 1;
    }
    mostBlobs = std::max(mostBlobs, state.blobs.micecount);
  }
  // The run ends the way the program does: a close request stops the next frame.
  platform.Input().RequestClose();
  if (RunFrame(state, platform, random)) {
    std::cerr << "soak: a close request did not end the frame loop\n";
    return 1;
  }
  std::cout << "soak: " << options.frames << " frames, at most " << mostBlobs << " blobs, " << script.SpacePresses()
            << " space presses, " << script.ActivationChanges() << " activation changes, peak RSS "
            << PeakResidentKilobytes() << " KiB (seeds " << options.programSeed << ", " << options.scriptSeed << ")\n";
  return 0;
}

}  // namespace
}  // namespace pigmora::soak

int main(int argc, char** argv) {
  const auto options = pigmora::soak::ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: soak_test FRAMES [PROGRAM_SEED [SCRIPT_SEED]]\n";
    return 2;
  }
  return pigmora::soak::Run(*options);
}
