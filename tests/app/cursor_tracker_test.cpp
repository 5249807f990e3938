#include "app/cursor_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/backends/headless_platform.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// What the platform reports when one update runs.
struct Input {
  std::uint32_t time = 10000;
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool middle = false;
  int wheel = 0;
};

class CursorTrackerTest : public ::testing::Test {
 protected:
  const CursorState& Update(const Input& in) {
    platform.AdvanceClock(in.time - platform.Milliseconds());
    platform.Input().MovePointer(in.x, in.y);
    platform.Input().SetButton(MouseButton::Left, in.left);
    platform.Input().SetButton(MouseButton::Right, in.right);
    platform.Input().SetButton(MouseButton::Middle, in.middle);
    platform.Input().TurnWheel(in.wheel - platform.Wheel());
    UpdateCursor(cursor, platform, platform);
    return cursor;
  }

  HeadlessPlatform platform;
  CursorState cursor;
};

TEST_F(CursorTrackerTest, FirstUpdateComparesAgainstTheStartingZeros) {
  const CursorState& c = Update({.x = 30, .y = 40, .left = true, .wheel = 2});
  EXPECT_EQ(c.cursordx, 30);
  EXPECT_EQ(c.cursordy, 40);
  EXPECT_EQ(c.cursorz, 2);
  EXPECT_EQ(c.cursordz, -2);
  EXPECT_EQ(c.buttonhit[1], 1);  // a button held at the first update is a press
  EXPECT_EQ(c.framessincerelease, 1);
  EXPECT_EQ(c.dragx, 0);  // a button is down: the drag origin keeps its start
}

TEST_F(CursorTrackerTest, MovementAndWheelAreDifferencesBetweenUpdates) {
  Update({.x = 100, .y = 100, .wheel = 5});
  const CursorState& c = Update({.x = 90, .y = 130, .wheel = 3});
  EXPECT_EQ(c.cursordx, -10);
  EXPECT_EQ(c.cursordy, 30);
  EXPECT_EQ(c.cursordz, 2);  // reversed sign: the wheel went down by 2
  EXPECT_EQ(c.lastcursorz, 3);
}

TEST_F(CursorTrackerTest, HitsAndReleasesLastOneUpdate) {
  struct Step {
    bool left;
    int down, hit, released, framesSinceRelease;
  };
  const std::vector<Step> steps = {
      {false, 0, 0, 0, 1}, {true, 1, 1, 0, 2},  {true, 1, 0, 0, 3},
      {false, 0, 0, 1, 0}, {false, 0, 0, 0, 1}, {false, 0, 0, 0, 2},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const CursorState& c = Update({.left = steps[i].left});
    EXPECT_EQ(c.buttondown[1], steps[i].down) << "update " << i;
    EXPECT_EQ(c.buttonhit[1], steps[i].hit) << "update " << i;
    EXPECT_EQ(c.buttonreleased[1], steps[i].released) << "update " << i;
    EXPECT_EQ(c.framessincerelease, steps[i].framesSinceRelease) << "update " << i;
  }
}

TEST_F(CursorTrackerTest, APressAndReleaseBetweenUpdatesIsNotSeen) {
  Update({});
  platform.Input().SetButton(MouseButton::Left, true);
  platform.Input().SetButton(MouseButton::Left, false);
  const CursorState& c = Update({});
  EXPECT_EQ(c.buttonhit[1] + c.buttonreleased[1] + c.buttondoubled[1], 0);
}

struct DoublePressCase {
  std::string name;
  int button;
  std::vector<std::uint32_t> pressTimes;
  std::vector<int> doubled;  // expected buttondoubled at each press
  std::int32_t lastClick;    // expected lastclicktime after the last press
};

class DoublePressTest : public CursorTrackerTest, public ::testing::WithParamInterface<DoublePressCase> {};

TEST_P(DoublePressTest, IsMeasuredFromTheLatestFreshClick) {
  const DoublePressCase& c = GetParam();
  const bool left = c.button == 1, right = c.button == 2, middle = c.button == 3;
  for (std::size_t i = 0; i < c.pressTimes.size(); ++i) {
    const std::uint32_t t = c.pressTimes[i];
    Update({.time = t - 1});
    const CursorState& s = Update({.time = t, .left = left, .right = right, .middle = middle});
    EXPECT_EQ(s.buttonhit[c.button], 1) << "press " << i;
    EXPECT_EQ(s.buttondoubled[c.button], c.doubled[i]) << "press " << i;
  }
  EXPECT_EQ(cursor.lastclicktime[c.button], c.lastClick);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DoublePressTest,
    ::testing::Values(
        DoublePressCase{"WithinTheWindowOfTheFreshClick", 1, {10000, 10200, 10300, 10400}, {0, 1, 1, 0}, 10400},
        DoublePressCase{"ExactlyAtTheWindowIsDouble", 1, {10000, 10320}, {0, 1}, 10000},
        DoublePressCase{"OneMillisecondLaterIsFresh", 1, {10000, 10321, 10521}, {0, 0, 1}, 10321},
        DoublePressCase{"MiddleButtonAlike", 3, {10000, 10200, 10400}, {0, 1, 0}, 10400},
        DoublePressCase{"RightButtonAlike", 2, {10000, 10100}, {0, 1}, 10000},
        // The last click time starts at 0, so a press in the clock's first 320 ms pairs with it.
        DoublePressCase{"EarlyPressPairsWithTheStartingZero", 1, {300}, {1}, 0},
        // Fresh clicks walk the clock up to just before it wraps; the press after the wrap is
        // 272 ms later and so a double press.
        DoublePressCase{"AcrossTheClockWrapping",
                        1,
                        {0x70000000u, 0xE0000000u, 0xFFFFFF00u, 0x10u},
                        {0, 0, 0, 1},
                        static_cast<std::int32_t>(0xFFFFFF00u)},
        DoublePressCase{"HalfAClockTurnApartDoesNotOverflow", 1, {10000, 10000 + 0x80000000u}, {0, 1}, 10000}),
    testing::NameOfCase());

TEST_F(CursorTrackerTest, PressesOfDifferentButtonsNeverPairUp) {
  Update({.time = 10000, .left = true});
  Update({.time = 10050});
  const CursorState& c = Update({.time = 10100, .right = true});
  EXPECT_EQ(c.buttondoubled[2], 0);
  EXPECT_EQ(c.lastclicktime[1], 10000);
  EXPECT_EQ(c.lastclicktime[2], 10100);
}

TEST_F(CursorTrackerTest, DragOriginFreezesWhileAnyButtonIsDown) {
  Update({.x = 100, .y = 100});
  EXPECT_EQ(Update({.x = 110, .y = 105, .left = true}).dragx, 100);
  EXPECT_EQ(Update({.x = 120, .y = 105, .left = true, .right = true}).dragy, 100);
  const CursorState& onlyRight = Update({.x = 130, .y = 140, .right = true});
  EXPECT_EQ(onlyRight.dragx, 100);
  EXPECT_EQ(onlyRight.buttonreleased[1], 1);
  const CursorState& released = Update({.x = 140, .y = 150});
  EXPECT_EQ(released.dragx, 140);
  EXPECT_EQ(released.dragy, 150);
}

// The drag the brush reads is the snapshot's origin, pointer, movement and held buttons; the
// blobs' pointer is the snapshot's pointer.
TEST_F(CursorTrackerTest, DragAndPointerCarryTheSnapshot) {
  Update({.x = 100, .y = 200});
  const CursorState& c = Update({.x = 90, .y = 230, .right = true, .middle = true});
  const Drag drag = DragOf(c);
  EXPECT_EQ(std::tie(drag.originx, drag.originy, drag.pointerx, drag.pointery, drag.movedx, drag.movedy),
            std::make_tuple(100, 200, 90, 230, -10, 30));
  EXPECT_EQ(std::make_tuple(drag.left, drag.right, drag.middle), std::make_tuple(false, true, true));
  const PointerPosition pointer = PointerOf(c);
  EXPECT_EQ(std::make_pair(pointer.x, pointer.y), std::make_pair(90, 230));
}

struct RectCase {
  const char* name;
  int x, y;  // pointer
  int rx, ry, rw, rh;
  int inside;
};

class CursorInRectTest : public CursorTrackerTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CursorInRectTest, IsHalfOpen) {
  const RectCase& c = GetParam();
  Update({.x = c.x, .y = c.y});
  EXPECT_EQ(CursorInRect(cursor, c.rx, c.ry, c.rw, c.rh), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Rects, CursorInRectTest,
                         ::testing::Values(RectCase{"TopLeftCorner", 0, 0, 0, 0, 512, 512, 1},
                                           RectCase{"BottomRightCorner", 511, 511, 0, 0, 512, 512, 1},
                                           RectCase{"RightEdgeIsOutside", 512, 10, 0, 0, 512, 512, 0},
                                           RectCase{"BottomEdgeIsOutside", 10, 512, 0, 0, 512, 512, 0},
                                           RectCase{"LeftOfTheRect", -1, 10, 0, 0, 512, 512, 0},
                                           RectCase{"ZeroWidth", 5, 5, 5, 5, 0, 10, 0},
                                           RectCase{"NegativeHeight", 5, 5, 5, 5, 10, -3, 0},
                                           RectCase{"OnePixel", 5, 5, 5, 5, 1, 1, 1},
                                           // The right edge is past the int32 range: no overflow, still inside.
                                           RectCase{"RightEdgePastTheIntRange", 600, 10, 0, 0, 2147483647, 512, 1}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
