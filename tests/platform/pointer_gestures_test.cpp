/*
 * Checks how pointer offsets become canvas pixels, how the canvas is placed in a view, and which
 * mouse buttons a stream of mouse, pen and touch reports holds down. The two pure functions are
 * tested from tables and, for placement, by a sweep over widths and ratios. The gesture tests
 * share a fixture that feeds reports through PointerGestures into an InputState and then reads
 * back the buttons and position. State carries over from one report to the next, so the order of
 * calls within a gesture test is part of what it checks.
 */
#include "platform/pointer_gestures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using testing::NameOfCase;

// 512 canvas pixels over 128 cells makes a cell 4 canvas pixels wide, which is also its width in
// CSS pixels when the canvas is shown at its own size.
constexpr int kCanvas = 512;
constexpr int kCells = 128;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// offset and shownSide are in CSS pixels, expected in canvas pixels; the canvas side itself is
// kCanvas in every case.
struct PixelCase {
  const char* name;
  double offset;
  double shownSide;
  int expected;
};
using pigmora::testing::PrintTo;

class CanvasPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(CanvasPixelTest, DividesByTheDisplayScaleAndRoundsDown) {
  const PixelCase& test = GetParam();
  EXPECT_EQ(CanvasPixel(test.offset, test.shownSide, kCanvas), test.expected);
}

// The result is offset * 512 / shownSide rounded down: 7.4 shown at 384 gives 9.87, so pixel 9.
// Rounding goes towards minus infinity, not zero, so -0.5 is pixel -1 and does not count as the
// canvas's first column. Offsets outside the canvas are kept, a NaN offset or a zero side gives 0,
// and a result too large for an int stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Offsets, CanvasPixelTest,
                         ::testing::Values(PixelCase{"OwnSizeWholePixel", 300, 512, 300},
                                           PixelCase{"OwnSizeFraction", 511.9, 512, 511},
                                           PixelCase{"OwnSizeLeftOfCanvas", -30, 512, -30},
                                           PixelCase{"JustLeftOfCanvasIsMinusOne", -0.5, 512, -1},
                                           PixelCase{"ThreeQuartersCentre", 192, 384, 256},
                                           PixelCase{"ThreeQuartersHalfPixel", 184.5, 384, 246},
                                           PixelCase{"ThreeQuartersRoundsDown", 7.4, 384, 9},
                                           PixelCase{"NaNOffset", kNaN, 384, 0}, PixelCase{"NothingShown", 10, 0, 0},
                                           PixelCase{"FarBeyond", 1e300, 384, INT_MAX}),
                         NameOfCase());

// The chosen button matters for one finger only. The calls with more fingers pass a button other
// than the expected one, so returning the choice unchanged would fail.
TEST(ButtonForFingers, OneFingerTheChosenButtonTwoRightThreeOrMoreMiddle) {
  EXPECT_EQ(ButtonForFingers(1, MouseButton::Left), MouseButton::Left);
  EXPECT_EQ(ButtonForFingers(1, MouseButton::Middle), MouseButton::Middle);
  EXPECT_EQ(ButtonForFingers(2, MouseButton::Middle), MouseButton::Right);
  EXPECT_EQ(ButtonForFingers(3, MouseButton::Left), MouseButton::Middle);
  EXPECT_EQ(ButtonForFingers(5, MouseButton::Left), MouseButton::Middle);
}

// All lengths are in CSS pixels; ratio is the number of device pixels to one CSS pixel.
struct PlacementCase {
  const char* name;
  double viewWidth;
  double ratio;
  double side;
  double left;
};

class PlaceCanvasTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceCanvasTest, PlacesTheCanvas) {
  const PlacementCase& test = GetParam();
  const CanvasPlacement placement = PlaceCanvas(test.viewWidth, test.ratio, kCanvas, kCells);
  EXPECT_DOUBLE_EQ(placement.side, test.side);
  EXPECT_DOUBLE_EQ(placement.left, test.left);
}

// Below 512 the side comes from whole device pixels per cell: 390 at ratio 3 is 1170 device
// pixels, 9 for each of 128 cells, so 1152 / 3 = 384. The left edge starts from half the spare
// room and moves left to a whole device pixel: at 412 and 2.625 half the room is 10.95, but only 8
// gives a whole number, 21. At 1.01 none is near, so 59.9 is just rounded down to 59. A cell never
// drops below one device pixel, even when the canvas then overflows the view.
INSTANTIATE_TEST_SUITE_P(Views, PlaceCanvasTest,
                         ::testing::Values(PlacementCase{"DesktopKeepsItsSize", 640, 1, 512, 64},
                                           PlacementCase{"ExactlyWideEnough", 512, 2, 512, 0},
                                           PlacementCase{"WideCentredOnADevicePixel", 643, 1.5, 512, 64},
                                           PlacementCase{"PhoneAtRatio3", 390, 3, 384, 3},
                                           PlacementCase{"PhoneCellsOf8DevicePixels", 360, 3, 1024.0 / 3, 9},
                                           PlacementCase{"PhoneAtRatio2625", 412, 2.625, 1024 / 2.625, 8},
                                           PlacementCase{"NoWholeDevicePixelNearby", 500, 1.01, 384 / 1.01, 59},
                                           PlacementCase{"NarrowestAtRatio2", 320, 2, 320, 0},
                                           PlacementCase{"NarrowestAtRatio1", 320, 1, 256, 32},
                                           PlacementCase{"NoRoomStillOneDevicePixelACell", 100, 1, 128, 0},
                                           PlacementCase{"UnknownRatioCountsAsOne", 400, kNaN, 384, 8},
                                           PlacementCase{"ZeroRatioCountsAsOne", 400, 0, 384, 8}),
                         NameOfCase());

// In every view from 320 CSS pixels up, at the ratios phones and desktops have: the canvas fits,
// within 8 CSS pixels of the centre, its left edge on a whole CSS and device pixel; narrower than
// the canvas, each cell is a whole number of device pixels, as many as fit.
TEST(PlaceCanvas, FitsEveryNarrowViewWithWholeDevicePixelCells) {
  // 2.625 is 21/8, so only every eighth CSS pixel falls on a whole device pixel; it is the ratio
  // that needs the full 8-pixel allowance from the centre below.
  for (const double ratio : {1.0, 1.5, 2.0, 2.625, 2.75, 3.0, 3.5, 4.0}) {
    // The sweep runs past kCanvas so that it covers both the shrunken canvas and the one at full
    // size.
    for (int width = 320; width < kCanvas + 64; ++width) {
      const CanvasPlacement placement = PlaceCanvas(width, ratio, kCanvas, kCells);
      const double cellDevicePixels = placement.side * ratio / kCells;
      const double leftDevicePixels = placement.left * ratio;
      // The side is a quotient such as 1024 / 2.625, so the sum may exceed the width by a rounding
      // error.
      ASSERT_LE(placement.left + placement.side, width + 1e-9) << width << " at " << ratio;
      ASSERT_EQ(placement.left, std::floor(placement.left)) << width << " at " << ratio;
      ASSERT_NEAR(leftDevicePixels, std::round(leftDevicePixels), 1e-9) << width << " at " << ratio;
      // The left edge may only move left from the exact centre, and by less than 8 CSS pixels.
      ASSERT_LE(placement.left, (width - placement.side) / 2) << width << " at " << ratio;
      ASSERT_GT(placement.left, (width - placement.side) / 2 - 8) << width << " at " << ratio;
      if (width >= kCanvas) {
        ASSERT_EQ(placement.side, kCanvas) << width << " at " << ratio;  // as the desktop has it
        // At full size the cells need not be whole device pixels: 4 CSS pixels at ratio 2.625 are
        // 10.5, so the checks below would fail.
        continue;
      }
      ASSERT_NEAR(cellDevicePixels, std::round(cellDevicePixels), 1e-9) << width << " at " << ratio;
      // Never smaller than need be: one more device pixel a cell would not fit.
      ASSERT_GT((cellDevicePixels + 1) * kCells / ratio, width) << width << " at " << ratio;
    }
  }
}

// Scripted pointer events into an InputState, the canvas shown `shownSide` CSS pixels wide.
class PointerGesturesTest : public ::testing::Test {
 protected:
  // Reads shownSide at each call, so a test has to set it before sending the reports it should
  // apply to.
  void Send(PointerPhase phase, PointerKind kind, int id, int buttons, double x, double y) {
    gestures.Handle(PointerReport{phase, kind, id, buttons, x, y, shownSide}, input);
  }
  // buttons is a bit mask of what is held after the event: 1 left, 2 right, 4 middle.
  void Mouse(PointerPhase phase, int buttons, double x = 100, double y = 100) {
    Send(phase, PointerKind::Mouse, 1, buttons, x, y);
  }
  void Pen(PointerPhase phase, int buttons, double x = 100, double y = 100) {
    Send(phase, PointerKind::Pen, 2, buttons, x, y);
  }
  // A finger reports mask 1 while it touches and 0 once it lifts or is cancelled; the id tells the
  // fingers of one gesture apart.
  void Finger(PointerPhase phase, int id, double x, double y) {
    Send(phase, PointerKind::Touch, id, phase == PointerPhase::Down || phase == PointerPhase::Move ? 1 : 0, x, y);
  }
  // The order is left, right, middle, the same as in kNone to kMiddle below. Comparing all three
  // at once also catches a button held by mistake.
  std::vector<int> Buttons() const {
    return {input.ButtonDown(MouseButton::Left), input.ButtonDown(MouseButton::Right),
            input.ButtonDown(MouseButton::Middle)};
  }
  std::vector<int> Pointer() const { return {input.PointerX(), input.PointerY()}; }

  InputState input;
  PointerGestures gestures{kCanvas};
  double shownSide = kCanvas;
};

const std::vector<int> kNone = {0, 0, 0};
const std::vector<int> kLeft = {1, 0, 0};
const std::vector<int> kRight = {0, 1, 0};
const std::vector<int> kMiddle = {0, 0, 1};

TEST_F(PointerGesturesTest, MouseButtonsArePressedAndReleasedOneByOne) {
  Mouse(PointerPhase::Down, 4, 40, 50);
  EXPECT_EQ(Buttons(), kMiddle);
  EXPECT_EQ(Pointer(), (std::vector<int>{40, 50}));
  // Further buttons arrive as a Move with a changed mask, not as a second Down: 6 is 2 + 4, right
  // and middle. The position outside the canvas must come through unclamped.
  Mouse(PointerPhase::Move, 6, -30, 600);  // right pressed while the middle is held
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(Pointer(), (std::vector<int>{-30, 600}));
  Mouse(PointerPhase::Move, 2);
  EXPECT_EQ(Buttons(), kRight);
  Mouse(PointerPhase::Up, 0);
  EXPECT_EQ(Buttons(), kNone);
}

TEST_F(PointerGesturesTest, MousePositionsAreDividedByTheDisplayScale) {
  shownSide = 384;
  Mouse(PointerPhase::Move, 0, 192, 184.5);
  EXPECT_EQ(Pointer(), (std::vector<int>{256, 246}));
}

// The choice is read when the button goes down and kept until it is released, so changing it
// mid-drag cannot leave the old button stuck down.
TEST_F(PointerGesturesTest, TheLeftButtonHoldsTheChosenButtonFromItsNextPress) {
  gestures.ChooseSingleButton(MouseButton::Middle);
  Mouse(PointerPhase::Down, 1);
  EXPECT_EQ(Buttons(), kMiddle);
  gestures.ChooseSingleButton(MouseButton::Right);  // the drag under way keeps its button
  EXPECT_EQ(Buttons(), kMiddle);
  Mouse(PointerPhase::Up, 0);
  Mouse(PointerPhase::Down, 1);
  EXPECT_EQ(Buttons(), kRight);
  // The right button held as well: releasing the left one leaves the right down.
  Mouse(PointerPhase::Move, 3);
  Mouse(PointerPhase::Move, 2);
  EXPECT_EQ(Buttons(), kRight);
}

// The Move after the interruption still has the left bit set. It must not count as a press; only a
// release followed by a new Down paints again.
TEST_F(PointerGesturesTest, AfterAnInterruptionAHeldButtonPaintsOnlyWhenPressedAnew) {
  Mouse(PointerPhase::Down, 1);
  input.ChangeActivation();
  gestures.Interrupt();
  Mouse(PointerPhase::Move, 1, 120, 90);
  EXPECT_EQ(Buttons(), kNone);
  Mouse(PointerPhase::Up, 0);
  Mouse(PointerPhase::Down, 1);
  EXPECT_EQ(Buttons(), kLeft);
}

// A pen holds one button per stroke, decided at Down from the mask: 1 gives the chosen button, 3
// (tip and barrel) the right. Later mask changes are ignored until the pen lifts.
TEST_F(PointerGesturesTest, PenTipHoldsTheChosenButtonAndTheBarrelTheRight) {
  Pen(PointerPhase::Move, 0, 30, 30);  // hovering moves the pointer only
  EXPECT_EQ(Buttons(), kNone);
  EXPECT_EQ(Pointer(), (std::vector<int>{30, 30}));
  Pen(PointerPhase::Down, 1);
  EXPECT_EQ(Buttons(), kLeft);
  Pen(PointerPhase::Move, 3);  // the barrel pressed in the middle of a drag changes nothing
  EXPECT_EQ(Buttons(), kLeft);
  Pen(PointerPhase::Up, 0);
  EXPECT_EQ(Buttons(), kNone);
  Pen(PointerPhase::Down, 3);  // the barrel held as the pen touches
  EXPECT_EQ(Buttons(), kRight);
  Pen(PointerPhase::Move, 1);
  EXPECT_EQ(Buttons(), kRight);
  // A cancel releases the button even though the mask still shows the tip down.
  Pen(PointerPhase::Cancel, 1);
  EXPECT_EQ(Buttons(), kNone);
  gestures.ChooseSingleButton(MouseButton::Middle);
  Pen(PointerPhase::Down, 32);  // the eraser end
  EXPECT_EQ(Buttons(), kMiddle);
}

// buttons is the expected result in the order of Buttons(); single is the button chosen for one
// finger.
struct FingersCase {
  const char* name;
  int fingers;
  MouseButton single;
  std::vector<int> buttons;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FingersTest : public PointerGesturesTest, public ::testing::WithParamInterface<FingersCase> {};

// Landing fingers move the pointer but press nothing, because more may follow. The count is taken
// when the first finger moves, and stays fixed for the rest of the drag.
TEST_P(FingersTest, TheFingersDownWhenTheDragFirstMovesChooseTheButton) {
  const FingersCase& test = GetParam();
  shownSide = 384;
  gestures.ChooseSingleButton(test.single);
  for (int finger = 0; finger < test.fingers; ++finger) Finger(PointerPhase::Down, 10 + finger, 192 + 30 * finger, 192);
  EXPECT_EQ(Buttons(), kNone);
  EXPECT_EQ(Pointer(), (std::vector<int>{256, 256}));  // where the first finger went down
  // The other fingers move first: nothing happens until the first one does.
  for (int finger = 1; finger < test.fingers; ++finger) Finger(PointerPhase::Move, 10 + finger, 192 + 30 * finger, 180);
  EXPECT_EQ(Buttons(), kNone);
  // 184.5 * 512 / 384 = 246, a different canvas pixel from 256, so this move starts the drag.
  Finger(PointerPhase::Move, 10, 192, 184.5);
  EXPECT_EQ(Buttons(), test.buttons);
  EXPECT_EQ(Pointer(), (std::vector<int>{256, 246}));
  // A finger landing now changes nothing; the first lift ends the drag.
  Finger(PointerPhase::Down, 20, 50, 50);
  EXPECT_EQ(Buttons(), test.buttons);
  // Lifts the finger that landed last, which is the first finger only in the one-finger case: any
  // of the original fingers can end the drag.
  Finger(PointerPhase::Up, 10 + test.fingers - 1, 0, 0);
  EXPECT_EQ(Buttons(), kNone);
}

INSTANTIATE_TEST_SUITE_P(Fingers, FingersTest,
                         ::testing::Values(FingersCase{"OnePaintsLightness", 1, MouseButton::Left, kLeft},
                                           FingersCase{"OnePaintsTheChosenHue", 1, MouseButton::Right, kRight},
                                           FingersCase{"TwoPaintHue", 2, MouseButton::Left, kRight},
                                           FingersCase{"ThreePaintSaturation", 3, MouseButton::Left, kMiddle},
                                           FingersCase{"FourPaintSaturation", 4, MouseButton::Right, kMiddle}),
                         NameOfCase());

// Movement is judged in canvas pixels, not CSS pixels, so slight jitter does not turn a tap into a
// stroke.
TEST_F(PointerGesturesTest, AFingerStillWithinItsCanvasPixelStartsNoDrag) {
  shownSide = 384;
  Finger(PointerPhase::Down, 1, 192, 192);
  Finger(PointerPhase::Move, 1, 192.7, 192.7);  // 256.9 canvas pixels: still pixel 256
  EXPECT_EQ(Buttons(), kNone);
  Finger(PointerPhase::Up, 1, 192.7, 192.7);  // a tap paints nothing
  EXPECT_EQ(Buttons(), kNone);
}

// When one finger of a drag lifts, the ones left neither paint nor move the pointer. Finger 3
// lands while finger 2 is still down, so it belongs to the spent gesture too.
TEST_F(PointerGesturesTest, FingersLeftDownAfterTheDragEndedDoNothingUntilAllHaveLifted) {
  Finger(PointerPhase::Down, 1, 100, 100);
  Finger(PointerPhase::Down, 2, 200, 100);
  Finger(PointerPhase::Move, 1, 100, 90);
  EXPECT_EQ(Buttons(), kRight);
  Finger(PointerPhase::Up, 1, 100, 90);
  Finger(PointerPhase::Move, 2, 200, 50);
  EXPECT_EQ(Buttons(), kNone);
  EXPECT_EQ(Pointer(), (std::vector<int>{100, 90}));
  Finger(PointerPhase::Down, 3, 300, 300);
  Finger(PointerPhase::Move, 3, 300, 250);
  EXPECT_EQ(Buttons(), kNone);
  // A cancel counts as a lift. With finger 3 up as well no finger is left, and the next Down
  // starts a new gesture.
  Finger(PointerPhase::Cancel, 2, 0, 0);
  Finger(PointerPhase::Up, 3, 0, 0);
  // A fresh gesture.
  Finger(PointerPhase::Down, 4, 300, 300);
  Finger(PointerPhase::Move, 4, 300, 280);
  EXPECT_EQ(Buttons(), kLeft);
  EXPECT_EQ(Pointer(), (std::vector<int>{300, 280}));
}

// Finger 2 does not take over as the leading finger, so its move presses nothing.
TEST_F(PointerGesturesTest, TheFirstFingerLiftedBeforeMovingEndsTheGesture) {
  Finger(PointerPhase::Down, 1, 100, 100);
  Finger(PointerPhase::Down, 2, 200, 100);
  Finger(PointerPhase::Up, 1, 100, 100);
  Finger(PointerPhase::Move, 2, 200, 50);
  EXPECT_EQ(Buttons(), kNone);
}

// Interrupting forgets the fingers that were down. If finger 2 were still counted, finger 3 would
// make two and hold the right button, or wait for a lift that never comes.
TEST_F(PointerGesturesTest, AnInterruptedTouchDragIgnoresItsFingersAndANewOneStartsAfresh) {
  Finger(PointerPhase::Down, 1, 100, 100);
  Finger(PointerPhase::Down, 2, 150, 100);
  Finger(PointerPhase::Move, 1, 100, 80);
  input.ChangeActivation();
  gestures.Interrupt();
  Finger(PointerPhase::Move, 1, 100, 60);
  EXPECT_EQ(Buttons(), kNone);
  EXPECT_EQ(Pointer(), (std::vector<int>{100, 80}));
  // Finger 2's lift never arrives; a new finger still paints alone, as one finger.
  Finger(PointerPhase::Up, 1, 100, 60);
  Finger(PointerPhase::Down, 3, 200, 200);
  Finger(PointerPhase::Move, 3, 200, 180);
  EXPECT_EQ(Buttons(), kLeft);
  EXPECT_EQ(Pointer(), (std::vector<int>{200, 180}));
}

// Each kind of pointer holds its own button: the finger's lift releases the left and must leave
// the mouse's right down.
TEST_F(PointerGesturesTest, AMouseAndAFingerHoldTheirButtonsSideBySide) {
  Mouse(PointerPhase::Down, 2);
  Finger(PointerPhase::Down, 5, 10, 10);
  Finger(PointerPhase::Move, 5, 10, 30);
  EXPECT_EQ(Buttons(), (std::vector<int>{1, 1, 0}));
  Finger(PointerPhase::Up, 5, 10, 30);
  EXPECT_EQ(Buttons(), kRight);
}

}  // namespace
}  // namespace pigmora
