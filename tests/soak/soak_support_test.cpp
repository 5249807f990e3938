/*
 * Checks two helpers of a soak run: FindViolation, which returns nullopt for a consistent frame or
 * a text naming what is wrong, and InputScript, which plays seeded input into an InputState. The
 * fixture's tests start from a consistent state, spoil one thing and look for its name in the
 * text. The script's tests pass frame numbers rising from zero and keep one InputState for the
 * whole run, because buttons and pointer position carry over from frame to frame. Script records
 * what each frame left behind, while the activation test drives the script itself so that it can
 * watch its counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "tests/soak/input_script.h"
#include "tests/soak/soak_checks.h"

namespace pigmora::soak {
namespace {

// The top byte is the alpha, here 0xFF; the pixel cases below lower it to make a violation.
constexpr std::uint32_t kOpaqueGrey = 0xFF808080u;

// A canvas of the program's shape, every pixel opaque, and an empty population.
class SoakChecksTest : public ::testing::Test {
 protected:
  SoakChecksTest() { canvas.Clear(kOpaqueGrey); }

  // Keeps the list and micecount in step, as FindViolation demands. The reference is taken before
  // the move, which empties `blob` but leaves the object itself in place.
  mouse& AddBlob(float turn) {
    auto blob = std::make_unique<mouse>();
    blob->turn = turn;
    mouse& added = *blob;
    added.link = blobs.mice.Append(std::move(blob));
    ++blobs.micecount;
    return added;
  }

  MiceState blobs;
  Pixmap canvas{128, 128, RGBA32, 4};
};

TEST_F(SoakChecksTest, AConsistentFrameHasNoViolation) {
  EXPECT_EQ(FindViolation(blobs, canvas), std::nullopt);
  // Both ends, -1 and 1, are still allowed turns.
  for (float turn : {-1.0f, -0.2f, 0.0f, 0.7f, 1.0f}) AddBlob(turn);
  EXPECT_EQ(FindViolation(blobs, canvas), std::nullopt);
}

TEST_F(SoakChecksTest, ACountThatDisagreesWithTheListIsNamed) {
  AddBlob(0.0f);
  // The true count is 1, so these are one too few, one too many and a negative count.
  for (std::int32_t wrong : {0, 2, -1}) {
    blobs.micecount = wrong;
    const auto violation = FindViolation(blobs, canvas);
    // ASSERT rather than EXPECT: the next line dereferences the optional.
    ASSERT_TRUE(violation.has_value()) << wrong;
    EXPECT_NE(violation->find("micecount"), std::string::npos) << *violation;
  }
}

TEST_F(SoakChecksTest, ATurnOutsideOneDegreeOrNaNIsNamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1.0000001f rounds to the float right after 1, so the limit is tested to the last bit on both
  // sides.
  for (float turn : {1.0000001f, -1.0000001f, 2.0f, nan, std::numeric_limits<float>::infinity()}) {
    // List and count are reset together; a stale count would be a violation of its own, and
    // leftover blobs would shift the index expected below.
    blobs.mice.Clear();
    blobs.micecount = 0;
    // A valid blob takes index 0, so the text has to point at the offending one, index 1, and not
    // just at the first.
    AddBlob(0.5f);
    AddBlob(turn);
    const auto violation = FindViolation(blobs, canvas);
    ASSERT_TRUE(violation.has_value()) << turn;
    EXPECT_NE(violation->find("blob 1 has turn"), std::string::npos) << *violation;
  }
}

TEST_F(SoakChecksTest, AnyPixelThatIsNotFullyOpaqueIsNamed) {
  struct Case {
    int x;
    int y;
    std::uint32_t pixel;
    const char* named;
  };
  // Alphas of 0x00, 0xFE and 0x7F: clear, one step short of opaque, and half. The positions are
  // two opposite corners and one with unequal coordinates, which would expose x and y being
  // swapped.
  for (const Case& c : {Case{0, 0, 0x00808080u, "(0, 0)"}, Case{127, 127, 0xFE808080u, "(127, 127)"},
                        Case{5, 90, 0x7FFFFFFFu, "(5, 90)"}}) {
    canvas.Clear(kOpaqueGrey);
    canvas.WritePixel(c.x, c.y, c.pixel);
    const auto violation = FindViolation(blobs, canvas);
    ASSERT_TRUE(violation.has_value()) << c.named;
    EXPECT_NE(violation->find(c.named), std::string::npos) << *violation;
  }
}

// What one scripted frame left in the input state, read the way the program reads it.
struct FrameInput {
  int x;
  int y;
  unsigned buttons;  // bit 0 left, 1 right, 2 middle
  int wheel;
  int spaceHits;
};

std::vector<FrameInput> Script(std::uint32_t seed, std::uint64_t frames, std::uint64_t presses) {
  InputScript script(seed, frames, presses);
  InputState input;
  std::vector<FrameInput> seen;
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    script.BeforeFrame(frame, input);
    unsigned buttons = 0;
    // Button b lands in bit b - 1, so buttons 1 and 3 held together give 1 | 4 = 5.
    for (int b = 1; b <= 3; ++b)
      buttons |= static_cast<unsigned>(input.ButtonDown(static_cast<MouseButton>(b))) << (b - 1);
    seen.push_back({input.PointerX(), input.PointerY(), buttons, input.Wheel(), input.TakeKeyHits(kSpaceKey)});
  }
  return seen;
}

TEST(InputScriptTest, SpacePressesAreAllDeliveredEvenlyOverTheRun) {
  struct Case {
    std::uint64_t frames;
    std::uint64_t presses;
  };
  for (const Case& c : {Case{20000, 200}, Case{1000, 7}, Case{50, 50}, Case{10, 0}}) {
    const auto seen = Script(3, c.frames, c.presses);
    std::vector<std::uint64_t> pressFrames;
    for (std::uint64_t frame = 0; frame < seen.size(); ++frame) {
      // A frame is listed once per hit, so two presses in one frame would show up below as a step
      // of 0.
      for (int hit = 0; hit < seen[frame].spaceHits; ++hit) pressFrames.push_back(frame);
    }
    ASSERT_EQ(pressFrames.size(), c.presses) << c.frames;
    // Without presses the division below would be by zero and back() would be called on an empty
    // vector.
    if (c.presses == 0) continue;
    // Evenly: gaps between presses differ by at most one frame, and the last falls on the last
    // frame.
    const std::uint64_t gap = c.frames / c.presses;
    // For 1000 frames and 7 presses the gap is 142, so steps of 142 and 143 pass.
    for (std::size_t i = 1; i < pressFrames.size(); ++i) {
      const std::uint64_t step = pressFrames[i] - pressFrames[i - 1];
      EXPECT_TRUE(step == gap || step == gap + 1) << c.frames << " frames, press " << i << " after " << step;
    }
    EXPECT_EQ(pressFrames.back(), c.frames - 1);
  }
}

TEST(InputScriptTest, CoversEveryButtonCombinationTheWheelAndPositionsOutsideTheWindow) {
  const auto seen = Script(4, 100000, 0);
  std::set<unsigned> combinations;
  std::set<int> wheels;
  bool outsideWhileHeld = false;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const FrameInput& frame = seen[i];
    combinations.insert(frame.buttons);
    wheels.insert(frame.wheel);
    const bool outside = frame.x < 0 || frame.x > 511 || frame.y < 0 || frame.y > 511;
    // With every button up the window system reports no new position outside the window (a
    // button released out there leaves the last position standing). The pointer moves first
    // in a frame, under the buttons the previous frame left.
    const bool moved = i == 0 || frame.x != seen[i - 1].x || frame.y != seen[i - 1].y;
    // Frame 0 has no predecessor and counts as moved with no button held, so its position must lie
    // inside the window.
    const bool heldWhileMoving = i > 0 && seen[i - 1].buttons != 0;
    if (moved && !heldWhileMoving) {
      ASSERT_FALSE(outside) << "frame " << i << ": " << frame.x << "," << frame.y;
    }
    // Looks at the buttons at the end of this frame, unlike the check above, which needs those
    // held when the pointer moved.
    outsideWhileHeld = outsideWhileHeld || (outside && frame.buttons != 0);
  }
  // Three buttons give 2 * 2 * 2 = 8 combinations, the one with none held included.
  EXPECT_EQ(combinations.size(), 8u);
  EXPECT_TRUE(outsideWhileHeld);
  EXPECT_GT(wheels.size(), 10u);
}

TEST(InputScriptTest, ActivationChangesReleaseTheButtonsAndResetTheWheel) {
  InputScript script(5, 200000, 0);
  InputState input;
  std::uint64_t releasedByActivation = 0;
  for (std::uint64_t frame = 0; frame < 200000; ++frame) {
    const std::uint64_t before = script.ActivationChanges();
    script.BeforeFrame(frame, input);
    // Only frames in which the counter moved are checked; in the others buttons may rightly be
    // held.
    if (script.ActivationChanges() == before) continue;
    // The change comes after the frame's button and wheel input, so it leaves them released.
    EXPECT_FALSE(input.AnyButtonDown());
    EXPECT_EQ(input.Wheel(), 0);
    ++releasedByActivation;
  }
  // Without a single activation change the loop would have checked nothing and still passed.
  EXPECT_GT(releasedByActivation, 0u);
}

TEST(InputScriptTest, TheSameSeedGivesTheSameInputAndAnotherSeedDiffers) {
  const auto first = Script(6, 5000, 50);
  const auto again = Script(6, 5000, 50);
  const auto other = Script(7, 5000, 50);
  // Indexing b by a's size is fine because Script returns one entry per frame and the runs
  // compared have 5000 frames each.
  auto same = [](const std::vector<FrameInput>& a, const std::vector<FrameInput>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].buttons != b[i].buttons || a[i].wheel != b[i].wheel) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(first, again));
  EXPECT_FALSE(same(first, other));
}

}  // namespace
}  // namespace pigmora::soak
