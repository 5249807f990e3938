// One seeded, scripted session of the whole frame loop on the headless platform, printed so
// that two builds of it can be compared byte for byte: the native build and the WebAssembly
// build of the page's core must print the same.
//   identity_session [FRAMES [PROGRAM_SEED [SCRIPT_SEED]]]
// Per frame one line: the frame, the blob count, each blob's position and heading as the bits
// of its floats, and a hash of the canvas. At every checkpoint the whole canvas follows, one
// line of hexadecimal bytes. Last, what the script did: frames with each button held alone,
// with several at once, and the space presses (tests/identity/compare_sessions.py checks that
// the session was long and varied enough to prove something).
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "blobs/random.h"
#include "platform/backends/headless_platform.h"
#include "tests/soak/input_script.h"

namespace pigmora::identity {
namespace {

constexpr std::uint64_t kDefaultFrames = 3000;
constexpr std::uint64_t kFramesPerCheckpoint = 500;
constexpr std::uint64_t kFramesPerSpacePress = 60;

struct Options {
  std::uint64_t frames = kDefaultFrames;
  std::uint32_t programSeed = 20240607;
  std::uint32_t scriptSeed = 11;
};

template <class T>
bool Parse(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  if (argc > 4) return false;
  if (argc > 1 && !Parse(argv[1], options.frames)) return false;
  if (argc > 2 && !Parse(argv[2], options.programSeed)) return false;
  return argc <= 3 || Parse(argv[3], options.scriptSeed);
}

std::uint64_t Fnv1a(const Pixmap& pixels) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (std::size_t at = 0; at < pixels.Capacity(); ++at) {
    hash = (hash ^ pixels.Data()[at]) * 0x100000001B3ULL;
  }
  return hash;
}

void PrintFrame(std::uint64_t frame, const MiceState& blobs, const Pixmap& canvas) {
  std::string line = "frame " + std::to_string(frame) + " blobs " + std::to_string(blobs.micecount);
  char field[32];
  blobs.mice.ForEach([&](const mouse& blob) {
    std::snprintf(field, sizeof field, " %08x,%08x,%08x", std::bit_cast<std::uint32_t>(blob.x),
                  std::bit_cast<std::uint32_t>(blob.y), std::bit_cast<std::uint32_t>(blob.dir));
    line += field;
  });
  std::snprintf(field, sizeof field, " canvas %016llx", static_cast<unsigned long long>(Fnv1a(canvas)));
  std::puts((line + field).c_str());
}

void PrintCanvas(std::uint64_t frame, const Pixmap& canvas) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string bytes;
  bytes.reserve(canvas.Capacity() * 2);
  for (std::size_t at = 0; at < canvas.Capacity(); ++at) {
    bytes += kDigits[canvas.Data()[at] >> 4];
    bytes += kDigits[canvas.Data()[at] & 15];
  }
  std::printf("canvas after frame %llu: %s\n", static_cast<unsigned long long>(frame), bytes.c_str());
}

// Frames by which buttons were held: [1] left alone, [2] right alone, [4] middle alone, and
// the chords at the other indices.
struct Coverage {
  std::uint64_t heldFrames[8] = {};

  void Count(InputState& input) {
    const int held = input.ButtonDown(MouseButton::Left) | input.ButtonDown(MouseButton::Right) << 1 |
                     input.ButtonDown(MouseButton::Middle) << 2;
    ++heldFrames[held];
  }
  std::uint64_t Chords() const { return heldFrames[3] + heldFrames[5] + heldFrames[6] + heldFrames[7]; }
};

int Run(const Options& options) {
  // Start-up seeds the generator from the clock, so the clock starts at the program seed.
  HeadlessPlatform platform(options.programSeed);
  platform.KeepDrawCalls(false);
  UniformRandom random;
  ProgramState state;
  std::string error;
  if (!StartUp(state, platform, random, error)) {
    std::fprintf(stderr, "identity_session: start-up failed: %s\n", error.c_str());
    return 1;
  }
  soak::InputScript script(options.scriptSeed, options.frames, options.frames / kFramesPerSpacePress);
  Coverage coverage;
  const Pixmap& canvas = platform.ImagePixels(state.canvas);
  for (std::uint64_t frame = 0; frame < options.frames; ++frame) {
    script.BeforeFrame(frame, platform.Input());
    coverage.Count(platform.Input());
    if (!RunFrame(state, platform, random)) {
      std::fprintf(stderr, "identity_session: frame %llu: the loop ended\n", static_cast<unsigned long long>(frame));
      return 1;
    }
    PrintFrame(frame, state.blobs, canvas);
    if ((frame + 1) % kFramesPerCheckpoint == 0 || frame + 1 == options.frames) PrintCanvas(frame, canvas);
  }
  std::printf(
      "session: %llu frames, held alone: left %llu, right %llu, middle %llu; chords %llu; space presses %llu\n",
      static_cast<unsigned long long>(options.frames), static_cast<unsigned long long>(coverage.heldFrames[1]),
      static_cast<unsigned long long>(coverage.heldFrames[2]), static_cast<unsigned long long>(coverage.heldFrames[4]),
      static_cast<unsigned long long>(coverage.Chords()), static_cast<unsigned long long>(script.SpacePresses()));
  return 0;
}

}  // namespace
}  // namespace pigmora::identity

int main(int argc, char** argv) {
  pigmora::identity::Options options;
  if (!pigmora::identity::ParseOptions(argc, argv, options)) {
    std::fputs("usage: identity_session [FRAMES [PROGRAM_SEED [SCRIPT_SEED]]]\n", stderr);
    return 2;
  }
  return pigmora::identity::Run(options);
}
