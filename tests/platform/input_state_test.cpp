/*
 * Checks what InputState keeps between the calls that feed it and the calls that read it. Key hits
 * and close requests are used up by reading them, while a button follows its latest event and
 * wheel turns add up. An activation change drops hits, buttons and wheel travel but keeps the
 * pointer position.
 */
#include "platform/input_state.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

TEST(InputState, KeyHitsCountPressesPerKeyAndReadingClearsThem) {
  InputState input;
  input.PressKey(kSpaceKey);
  input.PressKey(kSpaceKey);
  input.PressKey('a');
  EXPECT_EQ(input.TakeKeyHits(kSpaceKey), 2);
  EXPECT_EQ(input.TakeKeyHits(kSpaceKey), 0);
  EXPECT_EQ(input.TakeKeyHits('a'), 1);
}

TEST(InputState, CloseRequestIsReadOnce) {
  InputState input;
  EXPECT_FALSE(input.TakeCloseRequest());
  input.RequestClose();
  EXPECT_TRUE(input.TakeCloseRequest());
  EXPECT_FALSE(input.TakeCloseRequest());
}

TEST(InputState, ButtonsAndWheelFollowTheirEvents) {
  InputState input;
  input.SetButton(MouseButton::Middle, true);
  input.TurnWheel(3);
  input.TurnWheel(-1);
  EXPECT_EQ(input.ButtonDown(MouseButton::Middle), 1);
  EXPECT_EQ(input.ButtonDown(MouseButton::Left), 0);
  // Turns add with their sign: 3 and -1 leave 2.
  EXPECT_EQ(input.Wheel(), 2);
  input.SetButton(MouseButton::Middle, false);
  EXPECT_EQ(input.ButtonDown(MouseButton::Middle), 0);
}

TEST(InputState, ActivationChangeReleasesEverythingButThePointer) {
  InputState input;
  input.SetButton(MouseButton::Left, true);
  input.SetButton(MouseButton::Right, true);
  input.PressKey(kSpaceKey);
  input.TurnWheel(4);
  // A negative coordinate is kept as given, not limited to zero.
  input.MovePointer(-20, 600);
  input.ChangeActivation();
  EXPECT_FALSE(input.AnyButtonDown());
  EXPECT_EQ(input.TakeKeyHits(kSpaceKey), 0);
  EXPECT_EQ(input.Wheel(), 0);
  EXPECT_EQ(input.PointerX(), -20);
  EXPECT_EQ(input.PointerY(), 600);
}

}  // namespace
}  // namespace pigmora
