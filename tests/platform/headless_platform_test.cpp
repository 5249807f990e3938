/*
 * Drives a HeadlessPlatform through what a program asks of it: open a window, create, lock and
 * draw images, present frames, read input. Each test builds its own platform and reads back what
 * it recorded, so no state passes between tests. The clock starts at the constructor argument and
 * moves on as paced frames are presented.
 */
#include "platform/backends/headless_platform.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

TEST(HeadlessPlatform, RecordsTheWindowAndDrawCalls) {
  HeadlessPlatform platform(500);
  platform.SetTitle("Pigmora");
  std::string error;
  ASSERT_TRUE(platform.OpenWindow(WindowSettings{}, error));
  const ImageHandle image = platform.CreateImage({128, 128, 1, true});
  platform.SetDrawScale(4, 4);
  platform.DrawImage(image, 0, 0, 0);
  EXPECT_EQ(platform.Title(), "Pigmora");
  EXPECT_TRUE(platform.WindowOpen());
  // Stops the test when nothing was recorded, since the next line indexes the first call.
  ASSERT_EQ(platform.DrawCalls().size(), 1u);
  const DrawCall& call = platform.DrawCalls()[0];
  EXPECT_EQ(call.image, image);
  EXPECT_EQ(call.scaleX, 4.0f);
  EXPECT_EQ(call.red, 255);  // drawing colour defaults to white
}

TEST(HeadlessPlatform, RecordsTheDrawColorLimitedAsEveryBackendAppliesIt) {
  HeadlessPlatform platform;
  const ImageHandle image = platform.CreateImage({4, 4, 1, true});
  // Out-of-range components are limited, not wrapped: keeping the low byte would turn 300 into 44
  // and -4 into 252.
  platform.SetDrawColor(300, -4, 7);
  platform.DrawImage(image, 0, 0, 0);
  ASSERT_EQ(platform.DrawCalls().size(), 1u);
  const DrawCall& call = platform.DrawCalls()[0];
  EXPECT_EQ(call.red, 255);
  EXPECT_EQ(call.green, 0);
  EXPECT_EQ(call.blue, 7);
}

TEST(HeadlessPlatform, ImagesAreRgbaBuffersAlignedToFourAndEveryLockReturnsTheSameOne) {
  HeadlessPlatform platform;
  const ImageHandle image = platform.CreateImage({128, 128, 1, true});
  Pixmap& first = platform.LockImage(image, 0, true, true);
  first.WritePixel(5, 6, 0xFF112233);
  platform.UnlockImage(image, 0);
  Pixmap& second = platform.LockImage(image, 0, true, false);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.Format(), RGBA32);
  // 128 pixels of 4 bytes make 512, already a multiple of four, so the rows carry no padding.
  EXPECT_EQ(second.Pitch(), 512);
  EXPECT_EQ(second.ReadPixel(5, 6), 0xFF112233u);
}

TEST(HeadlessPlatform, UploadsAnImageOnlyAtTheFirstDrawAfterAWriteLock) {
  HeadlessPlatform platform;
  const ImageHandle image = platform.CreateImage({4, 4, 1, true});
  platform.LockImage(image, 0, true, true);
  platform.DrawImage(image, 0, 0, 0);
  platform.DrawImage(image, 0, 0, 0);
  // Two draws after one write lock cost one upload; the second draw reuses the first one's.
  EXPECT_EQ(platform.Uploads(), 1u);
  platform.LockImage(image, 0, true, false);  // a read lock changes nothing
  platform.DrawImage(image, 0, 0, 0);
  EXPECT_EQ(platform.Uploads(), 1u);
}

TEST(HeadlessPlatform, PacedPresentAdvancesTheVirtualClock) {
  HeadlessPlatform platform(100);
  std::string error;
  ASSERT_TRUE(platform.OpenWindow(WindowSettings{}, error));
  for (int i = 0; i < 3; ++i) platform.PresentPaced();
  EXPECT_EQ(platform.Milliseconds(), 150u);
  // Sixty frames a second put the targets 16, 33 and 50 ms after the start at 100. The fraction
  // carries over: three plain steps of 16 would end at 148.
  EXPECT_EQ(platform.PresentTimes(), (std::vector<std::uint32_t>{116, 133, 150}));
}

TEST(HeadlessPlatform, CanFailToOpenTheWindow) {
  HeadlessPlatform platform;
  platform.FailOpenWindow("no display");
  std::string error;
  EXPECT_FALSE(platform.OpenWindow(WindowSettings{}, error));
  EXPECT_EQ(error, "no display");
  EXPECT_FALSE(platform.WindowOpen());
}

TEST(HeadlessPlatform, ScriptedInputReachesTheInputService) {
  HeadlessPlatform platform;
  platform.Input().MovePointer(10, 20);
  platform.Input().SetButton(MouseButton::Right, true);
  platform.Input().PressKey(kSpaceKey);
  EXPECT_EQ(platform.PointerX(), 10);
  EXPECT_EQ(platform.PointerY(), 20);
  EXPECT_EQ(platform.ButtonDown(MouseButton::Right), 1);
  EXPECT_EQ(platform.KeyHits(kSpaceKey), 1);
  // The read above consumed the press.
  EXPECT_EQ(platform.KeyHits(kSpaceKey), 0);
}

}  // namespace
}  // namespace pigmora
