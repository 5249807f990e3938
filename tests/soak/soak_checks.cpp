/*
 * Looks for the first broken invariant in the blob list and the canvas and describes it in one
 * line. The checks run from the count through the turn rates to the pixels, and a later one runs
 * only when those before it pass.
 */
#include "tests/soak/soak_checks.h"

#include <sstream>

namespace pigmora::soak {
namespace {

constexpr std::uint32_t kOpaque = 0xFFu;

std::optional<std::string> CountViolation(const MiceState& blobs) {
  // The sign is tested first, since a negative count would turn into a huge unsigned value in the
  // cast.
  if (blobs.micecount >= 0 && static_cast<std::size_t>(blobs.micecount) == blobs.mice.Size()) return std::nullopt;
  std::ostringstream out;
  out << "micecount " << blobs.micecount << " differs from the length of mice " << blobs.mice.Size();
  return out.str();
}

std::optional<std::string> TurnViolation(const MiceState& blobs) {
  std::optional<std::string> found;
  std::size_t index = 0;
  // ForEach visits every blob, so found keeps the first fault from being overwritten.
  blobs.mice.ForEach([&](const mouse& blob) {
    // Written so that a NaN turn fails too.
    if (!found && !(blob.turn >= -1.0f && blob.turn <= 1.0f)) {
      std::ostringstream out;
      out << "blob " << index << " has turn " << blob.turn << ", outside [-1, 1]";
      found = out.str();
    }
    ++index;
  });
  return found;
}

std::optional<std::string> AlphaViolation(const Pixmap& canvas) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const std::uint32_t pixel = canvas.ReadPixel(x, y);
      // Alpha is the top byte of the pixel.
      if ((pixel >> 24) == kOpaque) continue;
      std::ostringstream out;
      out << "canvas pixel (" << x << ", " << y << ") is 0x" << std::hex << pixel << ", not opaque";
      return out.str();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindViolation(const MiceState& blobs, const Pixmap& canvas) {
  if (auto count = CountViolation(blobs)) return count;
  if (auto turn = TurnViolation(blobs)) return turn;
  return AlphaViolation(canvas);
}

}  // namespace pigmora::soak
