/*
 * Runs one table of colours through both SetDrawColorFloats and SetDrawColorRGB, so the two entry
 * points must hand on the same integers. Each test passes a fresh recording fake as the drawing
 * service, then compares what it recorded with the expected red, green and blue.
 */
#include "colormodels/toy/draw_color.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/colormodels/color_test_support.h"

namespace pigmora {
namespace {

using testing::kInf;
using testing::kNaN;
using testing::PrintTo;

// Records what the colour functions hand to the drawing service.
class FakeDrawService : public DrawService {
 public:
  void SetDrawScale(float, float) override {}
  void SetDrawColor(int red, int green, int blue) override { calls.push_back({red, green, blue}); }
  void DrawImage(ImageHandle, int, float, float) override {}

  // One entry per SetDrawColor call, in call order. ElementsAre with a single triple therefore
  // also fails when the colour is set twice or not at all.
  std::vector<std::array<int, 3>> calls;
};

struct DrawColorCase {
  const char* name;
  ColorTriple rgb;
  std::array<int, 3> expected;
};

class SetDrawColorTest : public ::testing::TestWithParam<DrawColorCase> {};

TEST_P(SetDrawColorTest, FloatsScaleTruncateAndClampOnce) {
  FakeDrawService draw;
  const ColorTriple& rgb = GetParam().rgb;
  SetDrawColorFloats(draw, rgb[0], rgb[1], rgb[2]);
  EXPECT_THAT(draw.calls, ::testing::ElementsAre(GetParam().expected));
}

TEST_P(SetDrawColorTest, RGBTripleGivesTheSameColor) {
  FakeDrawService draw;
  SetDrawColorRGB(draw, GetParam().rgb);
  EXPECT_THAT(draw.calls, ::testing::ElementsAre(GetParam().expected));
}

// Scaling is by 255 and drops the fraction: 0.5 gives 127.5 and so 127, 0.999 gives 254.745 and so
// 254. Clamping follows, taking -127 to 0 and 510 to 255.
INSTANTIATE_TEST_SUITE_P(Colors, SetDrawColorTest,
                         ::testing::Values(DrawColorCase{"ClampsAfterScaling", {-0.5f, 0.5f, 2.0f}, {0, 127, 255}},
                                           DrawColorCase{"White", {1, 1, 1}, {255, 255, 255}},
                                           DrawColorCase{"OnlyOneReaches255", {0.999f, 0.25f, 0.0f}, {254, 63, 0}},
                                           DrawColorCase{"ChannelsInOrder", {0.2f, 0.6f, 0.4f}, {51, 153, 102}},
                                           // NaN truncates to 0; the infinities saturate and are then clamped.
                                           DrawColorCase{"NonFinite", {kNaN, kInf, -kInf}, {0, 255, 0}},
                                           DrawColorCase{"Huge", {1e30f, -1e30f, 3.0e9f}, {255, 0, 255}}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
