#include "app/program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless_platform.h"

namespace pigmora {
namespace {

// A generator that never spawns a blob at random (every integer draw is the upper end) and
// logs what it is asked.
class QuietRandom final : public RandomSource {
 public:
  explicit QuietRandom(std::vector<std::string>* log = nullptr) : log_(log) {}
  void Seed(std::uint32_t seed) override {
    seeds.push_back(seed);
    Log("Seed");
  }
  double FloatBetween(double a, double) override {
    Log("FloatBetween");
    return a;
  }
  std::int32_t IntBetween(std::int32_t a, std::int32_t b) override {
    Log("IntBetween");
    return std::max(a, b);
  }
  std::vector<std::uint32_t> seeds;

 private:
  void Log(const char* call) {
    if (log_ != nullptr) log_->push_back(call);
  }
  std::vector<std::string>* log_;
};

// Forwards to a headless platform and logs every service the program calls, in order.
class LoggingPlatform final : public Platform {
 public:
  explicit LoggingPlatform(HeadlessPlatform& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}
  void SetTitle(std::string_view title) override { Log("SetTitle"), inner_.SetTitle(title); }
  bool OpenWindow(const WindowSettings& settings, std::string& error) override {
    return Log("OpenWindow"), inner_.OpenWindow(settings, error);
  }
  ImageHandle CreateImage(const ImageSettings& settings) override {
    return Log("CreateImage"), inner_.CreateImage(settings);
  }
  Pixmap& LockImage(ImageHandle image, int frame, bool read, bool write) override {
    return Log("LockImage"), inner_.LockImage(image, frame, read, write);
  }
  void UnlockImage(ImageHandle image, int frame) override { Log("UnlockImage"), inner_.UnlockImage(image, frame); }
  void SetDrawScale(float x, float y) override { Log("SetDrawScale"), inner_.SetDrawScale(x, y); }
  void SetDrawColor(int r, int g, int b) override { Log("SetDrawColor"), inner_.SetDrawColor(r, g, b); }
  void DrawImage(ImageHandle image, int frame, float x, float y) override {
    Log("DrawImage"), inner_.DrawImage(image, frame, x, y);
  }
  void PresentPaced() override { Log("PresentPaced"), inner_.PresentPaced(); }
  bool CloseRequested() override { return Log("CloseRequested"), inner_.CloseRequested(); }
  void EndProgram(int code) override { Log("EndProgram"), inner_.EndProgram(code); }
  int KeyHits(int key) override { return Log("KeyHits"), inner_.KeyHits(key); }
  int PointerX() override { return Log("PointerX"), inner_.PointerX(); }
  int PointerY() override { return Log("PointerY"), inner_.PointerY(); }
  int Wheel() override { return Log("Wheel"), inner_.Wheel(); }
  int ButtonDown(MouseButton button) override { return Log("ButtonDown"), inner_.ButtonDown(button); }
  std::uint32_t Milliseconds() override { return Log("Milliseconds"), inner_.Milliseconds(); }

 private:
  void Log(const char* call) { log_.push_back(call); }
  HeadlessPlatform& inner_;
  std::vector<std::string>& log_;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Runs the program until the close request raised after `frames` presents.
  int RunFrames(std::uint64_t frames) {
    platform.OnPresent([frames](HeadlessPlatform& p) {
      if (p.PresentCount() == frames) p.Input().RequestClose();
    });
    return RunProgram(state, platform, random, errors);
  }
  std::uint32_t CanvasPixel(int x, int y) { return platform.ImagePixels(state.canvas).ReadPixel(x, y); }

  HeadlessPlatform platform{1234};
  QuietRandom random;
  ProgramState state;
  std::ostringstream errors;
};

TEST_F(ProgramTest, StartUpSeedsFromTheClockAndOpensTheWindow) {
  std::string error;
  ASSERT_TRUE(StartUp(state, platform, random, error));
  EXPECT_EQ(random.seeds, (std::vector<std::uint32_t>{1234}));
  EXPECT_EQ(platform.Title(), "Pigmora");
  const WindowSettings& window = platform.Window();
  EXPECT_EQ(window.width, 512);
  EXPECT_EQ(window.height, 512);
  EXPECT_EQ(window.depth, 0);
  EXPECT_EQ(window.rate, 60);
  const Pixmap& canvas = platform.ImagePixels(state.canvas);
  EXPECT_EQ(canvas.Width(), 128);
  EXPECT_EQ(canvas.Height(), 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) ASSERT_EQ(canvas.ReadPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  }
}

TEST_F(ProgramTest, ACloseRequestDuringAFrameEndsTheProgramAtTheTopOfTheNext) {
  EXPECT_EQ(RunFrames(5), 0);
  EXPECT_EQ(platform.PresentCount(), 5u);  // the frame in progress still presents
  EXPECT_EQ(platform.ExitCode(), 0);
  EXPECT_FALSE(platform.WindowOpen());
  EXPECT_TRUE(errors.str().empty());
}

TEST_F(ProgramTest, ACloseRequestDuringStartUpEndsBeforeTheFirstFrameIsDrawn) {
  platform.Input().RequestClose();
  EXPECT_EQ(RunProgram(state, platform, random, errors), 0);
  EXPECT_EQ(platform.PresentCount(), 0u);
  EXPECT_EQ(platform.DrawCount(), 0u);
  EXPECT_EQ(CanvasPixel(64, 64), 0xFFFFFFFFu);  // the grid was never rendered
}

TEST_F(ProgramTest, AWindowThatCannotOpenEndsWithOneLineAndCodeOne) {
  platform.FailOpenWindow("cannot open the window: no display found");
  EXPECT_EQ(RunProgram(state, platform, random, errors), 1);
  EXPECT_EQ(errors.str(), "pigmora: cannot open the window: no display found\n");
  EXPECT_EQ(platform.PresentCount(), 0u);
}

TEST_F(ProgramTest, EveryFrameDrawsTheCanvasAtTheOriginFourTimesEnlarged) {
  RunFrames(4);
  ASSERT_EQ(platform.DrawCalls().size(), 4u);
  for (const DrawCall& call : platform.DrawCalls()) {
    EXPECT_EQ(call.image, state.canvas);
    EXPECT_EQ(call.frame, 0);
    EXPECT_EQ(call.x, 0.0f);
    EXPECT_EQ(call.y, 0.0f);
    EXPECT_EQ(call.scaleX, 4.0f);
    EXPECT_EQ(call.scaleY, 4.0f);
  }
  EXPECT_EQ(platform.Uploads(), 4u);  // the canvas is rewritten, and so uploaded, every frame
}

TEST_F(ProgramTest, FramesArePacedThreeToFiftyMillisecondsWithoutCatchingUp) {
  platform.OnPresent([](HeadlessPlatform& p) {
    if (p.PresentCount() == 3) p.AdvanceClock(100);  // the fourth frame's work runs late
    if (p.PresentCount() == 5) p.Input().RequestClose();
  });
  RunProgram(state, platform, random, errors);
  EXPECT_EQ(platform.PresentTimes(), (std::vector<std::uint32_t>{1250, 1267, 1284, 1384, 1401}));
}

TEST_F(ProgramTest, TheFirstFrameShowsTheStartColorEverywhere) {
  RunFrames(1);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) ASSERT_EQ(CanvasPixel(x, y), 0xFFBF3F3Fu) << x << "," << y;
  }
}

TEST_F(ProgramTest, AFrameReadsInputThenMovesBlobsThenPaintsRendersAndPresents) {
  std::vector<std::string> log;
  LoggingPlatform logging(platform, log);
  QuietRandom loggingRandom(&log);
  std::string error;
  ASSERT_TRUE(StartUp(state, logging, loggingRandom, error));
  log.clear();
  ASSERT_TRUE(RunFrame(state, logging, loggingRandom));
  const std::vector<std::string> expected = {"CloseRequested",  // the close check first
                                             "Milliseconds",   "PointerX",    "PointerY",    "ButtonDown",
                                             "ButtonDown",     "ButtonDown",  "Wheel",          // UpdateCursor
                                             "IntBetween",     "KeyHits",                       // handle: spawn rule
                                             "LockImage",      "UnlockImage",                   // RenderGrid
                                             "SetDrawScale",   "DrawImage",   "PresentPaced"};  // PresentCanvas
  EXPECT_EQ(log, expected);
}

TEST_F(ProgramTest, PaintingShowsInTheFrameThatPaintsIt) {
  // Frame 1: pointer at rest. Frame 2: left button down 10 pixels above the origin, so the
  // brush and then the renderer run on the same drag within that frame.
  platform.Input().MovePointer(256, 256);
  platform.OnPresent([](HeadlessPlatform& p) {
    if (p.PresentCount() == 1) {
      p.Input().SetButton(MouseButton::Left, true);
      p.Input().MovePointer(256, 246);
    }
    if (p.PresentCount() == 2) p.Input().RequestClose();
  });
  RunProgram(state, platform, random, errors);
  EXPECT_NE(CanvasPixel(64, 64), 0xFFBF3F3Fu);
  EXPECT_GT(state.grid.At(64, 64)[2], 0.5f);
}

}  // namespace
}  // namespace pigmora
