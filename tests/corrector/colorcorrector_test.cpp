// The corrector on single values: the levels curve, whole colours and packed pixels.
#include "corrector/colorcorrector.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One levels curve: results for inputs 0, 0.5 and 1.
struct Levels {
  float min = 0, mid = 0.5f, max = 1;
};
constexpr Levels kIdentity{};
constexpr Levels kInverted{1, 0.5f, 0};
constexpr Levels kBent{0, 1, 0};  // mid above both ends

struct Settings {
  Levels red, green, blue, luminance;
};

colorcorrector MakeCorrector(const Settings& s) {
  colorcorrector c;
  c.minr = s.red.min, c.midr = s.red.mid, c.maxr = s.red.max;
  c.ming = s.green.min, c.midg = s.green.mid, c.maxg = s.green.max;
  c.minb = s.blue.min, c.midb = s.blue.mid, c.maxb = s.blue.max;
  c.minl = s.luminance.min, c.midl = s.luminance.mid, c.maxl = s.luminance.max;
  return c;
}

float Curve(float value, const Levels& levels) {
  colorcorrector c;
  c.HandleChannel(value, levels.min, levels.mid, levels.max);
  return value;
}

using Rgb = std::array<float, 3>;

Rgb Corrected(const Settings& settings, Rgb rgb) {
  colorcorrector c = MakeCorrector(settings);
  c.CorrectColor(rgb[0], rgb[1], rgb[2]);
  return rgb;
}

TEST(ColorCorrectorTest, NewCorrectorHoldsIdentityLevelsAndLuminanceWeights) {
  const colorcorrector c;
  for (const auto& [min, mid, max] : {std::array{c.minr, c.midr, c.maxr}, std::array{c.ming, c.midg, c.maxg},
                                      std::array{c.minb, c.midb, c.maxb}, std::array{c.minl, c.midl, c.maxl}}) {
    EXPECT_EQ(min, 0.0f);
    EXPECT_EQ(mid, 0.5f);
    EXPECT_EQ(max, 1.0f);
  }
  EXPECT_EQ(colorcorrector::rconst, 0.3f);
  EXPECT_EQ(colorcorrector::gconst, 0.59f);
  EXPECT_EQ(colorcorrector::bconst, 0.11f);
}

struct CurveCase {
  const char* name;
  float value;
  Levels levels;
  float expected;
};

class HandleChannelTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(HandleChannelTest, MapsAlongTheTwoSegments) {
  const CurveCase& c = GetParam();
  EXPECT_EQ(Curve(c.value, c.levels), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, HandleChannelTest,
    ::testing::Values(CurveCase{"ZeroGivesMin", 0, {0.2f, 0.7f, 0.9f}, 0.2f},
                      CurveCase{"ExactMiddleGivesMid", 0.5f, {0.2f, 0.7f, 0.9f}, 0.7f},
                      CurveCase{"OneGivesMax", 1, {0.2f, 0.7f, 0.9f}, 0.9f},
                      CurveCase{"MiddleGivesAnOffCentreMid", 0.5f, {0, 0.25f, 1}, 0.25f},
                      CurveCase{"QuarterIsHalfwayUpTheLowerSegment", 0.25f, {0, 0.25f, 1}, 0.125f},
                      CurveCase{"ThreeQuartersIsHalfwayUpTheUpperSegment", 0.75f, {0, 0.25f, 1}, 0.625f},
                      // 0.2f + (-1) * (0.5 - 0.2f) in double is -0.0999999940395..., a float one ulp above -0.1f.
                      CurveCase{"BelowZeroContinuesTheLowerSegment", -0.5f, {0.2f, 0.5f, 1}, -0.099999994f},
                      CurveCase{"AboveOneContinuesTheUpperSegment", 2, {0, 0.5f, 0.75f}, 1.25f},
                      CurveCase{"InvertedAtZero", 0, kInverted, 1},
                      CurveCase{"InvertedAtAQuarter", 0.25f, kInverted, 0.75f},
                      CurveCase{"InvertedAtThreeQuarters", 0.75f, kInverted, 0.25f},
                      CurveCase{"InvertedAtOne", 1, kInverted, 0}, CurveCase{"BentAtZero", 0, kBent, 0},
                      CurveCase{"BentAtAQuarter", 0.25f, kBent, 0.5f}, CurveCase{"BentAtTheMiddle", 0.5f, kBent, 1},
                      CurveCase{"BentAtThreeQuarters", 0.75f, kBent, 0.5f}, CurveCase{"BentAtOne", 1, kBent, 0},
                      // min + t * (mid - min) evaluated in double rounds to 0x1.db22d2p-4; the same step in
                      // float arithmetic gives 0x1.db22d0p-4.
                      CurveCase{"TheStepIsEvaluatedInDouble", 0.01f, {0.1f, 0.9f, 0}, 0x1.db22d2p-4f},
                      // t = (3e38 - 0.5) * 2 is beyond the float range: stored as a float it becomes infinite.
                      CurveCase{"HugeInputOverflowsT", 3e38f, kIdentity, kInf},
                      CurveCase{"HugeNegativeInputOverflowsT", -3e38f, kIdentity, -kInf},
                      CurveCase{"InfinityStaysInfinite", kInf, kIdentity, kInf},
                      CurveCase{"MinusInfinityStaysInfinite", -kInf, kIdentity, -kInf}),
    testing::NameOfCase());

TEST(HandleChannelTest, NaNStaysNaNWhateverTheLevels) {
  for (const Levels& levels : {kIdentity, kInverted, kBent, Levels{0.5f, 0.5f, 0.5f}, Levels{0.3f, 0.2f, 0.9f}}) {
    EXPECT_TRUE(std::isnan(Curve(kNaN, levels))) << levels.min << " " << levels.mid << " " << levels.max;
  }
}

// The curve as its two branches read, each step in double and rounded to float where stored.
float TwoBranchCurve(float value, const Levels& levels) {
  const double min = levels.min, mid = levels.mid, max = levels.max;
  if (value < 0.5f) {
    const auto t = static_cast<float>(double{value} * 2.0);
    return static_cast<float>(min + double{t} * (mid - min));
  }
  if (value > 0.5f) {
    const auto t = static_cast<float>((double{value} - 0.5) * 2.0);
    return static_cast<float>(mid + double{t} * (max - mid));
  }
  return value == 0.5f ? levels.mid : value;
}

// HandleChannel takes both segments as one formula, and t in two stored float steps: the same
// bits for every float from 0.5 to 2 (where value - 0.5 is exact or rounds), and for a million
// random bit patterns, huge values, subnormals and infinities among them.
TEST(HandleChannelTest, IsTheTwoBranchFormulaBitForBit) {
  const auto sameBits = [](float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
  };
  std::vector<float> inputs;
  for (std::uint32_t bits = std::bit_cast<std::uint32_t>(0.5f); bits < std::bit_cast<std::uint32_t>(2.0f); ++bits) {
    inputs.push_back(std::bit_cast<float>(bits));
  }
  std::mt19937 engine(14u);
  for (int i = 0; i < 1'000'000; ++i) inputs.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(engine())));
  for (const Levels& levels : {kBent, Levels{0.05f, 0.6f, 0.95f}, Levels{-3, 1e30f, -kInf}}) {
    for (const float input : inputs) {
      ASSERT_TRUE(sameBits(Curve(input, levels), TwoBranchCurve(input, levels)))
          << input << " on (" << levels.min << ", " << levels.mid << ", " << levels.max << ")";
    }
  }
}

TEST(HandleChannelTest, ReadsNoFieldOfTheCorrector) {
  colorcorrector c = MakeCorrector({kBent, kInverted, kBent, Levels{0.9f, 0.1f, 0.4f}});
  for (const float input : {-0.5f, 0.0f, 0.3f, 0.5f, 0.8f, 1.0f, 1.7f}) {
    float value = input;
    c.HandleChannel(value, 0.2f, 0.6f, 0.7f);
    EXPECT_EQ(value, Curve(input, {0.2f, 0.6f, 0.7f})) << input;
  }
}

struct ColorCase {
  const char* name;
  Settings settings;
  Rgb input;
  Rgb expected;
};

class CorrectColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CorrectColorTest, CurvesShiftsByLuminanceAndClamps) {
  const ColorCase& c = GetParam();
  EXPECT_EQ(Corrected(c.settings, c.input), c.expected) << c.name;
}

constexpr Settings kDefaults{};
constexpr Levels kLiftedLuminance{0.5f, 0.5f, 1};
// Fine luminance curve whose float roundings show in the results below.
constexpr Levels kFineLuminance{0.1f, 0.6f, 0.9f};

INSTANTIATE_TEST_SUITE_P(
    Colors, CorrectColorTest,
    ::testing::Values(
        ColorCase{"DefaultsKeepAnInRangeColor", kDefaults, {0.2f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f}},
        ColorCase{"DefaultsClampAboveOne", kDefaults, {1.5f, 0, 0}, {1, 0, 0}},
        ColorCase{"DefaultsClampBelowZero", kDefaults, {-0.2f, 0, 0}, {0, 0, 0}},
        ColorCase{"DefaultsClampEachChannelAlone", kDefaults, {-3, 2, 0.25f}, {0, 1, 0.25f}},
        ColorCase{"RedFloorLiftsRedAlone", {{0.2f, 0.5f, 1}, kIdentity, kIdentity, kIdentity}, {0, 0, 0}, {0.2f, 0, 0}},
        ColorCase{"InvertedChannels", {kInverted, kInverted, kInverted, kIdentity}, {0, 1, 0}, {1, 0, 1}},
        ColorCase{"LuminanceFloorLiftsBlackToGrey",
                  {kIdentity, kIdentity, kIdentity, kLiftedLuminance},
                  {0, 0, 0},
                  {0.5f, 0.5f, 0.5f}},
        // L = 0.3f is lifted to 0.5, so every channel moves by 0.5 - 0.3f, the float just
        // below 0.2f; red then clamps to 1.
        ColorCase{"LuminanceShiftMovesEveryChannel",
                  {kIdentity, kIdentity, kIdentity, kLiftedLuminance},
                  {1, 0, 0},
                  {1, 0x1.999998p-3f, 0x1.999998p-3f}},
        // Blue 60/255 gives L = 60/255 * 0.11f. Rounded to a float first, as it must be, the
        // curved luminance moves red and green to 0x1.99999cp-4; left in double they would come
        // out at 0x1.99999ap-4.
        ColorCase{"LuminanceIsStoredAsAFloat",
                  {kIdentity, kIdentity, kIdentity, kFineLuminance},
                  {0, 0, 60 / 255.0f},
                  {0x1.99999cp-4f, 0x1.99999cp-4f, 0x1.575758p-2f}},
        // Here rounding d = L' - L to a float decides green: 0x1.e9e9eap-4 with the rounding,
        // 0x1.e9e9ecp-4 without it.
        ColorCase{"TheLuminanceShiftIsStoredAsAFloat",
                  {kIdentity, kIdentity, kIdentity, kFineLuminance},
                  {0, 5 / 255.0f, 20 / 255.0f},
                  {0x1.99999ap-4f, 0x1.e9e9eap-4f, 0x1.6d6d6ep-3f}}),
    testing::NameOfCase());

TEST(CorrectColorTest, ANaNChannelTurnsTheWholeColorBlack) {
  const std::vector<Settings> settings = {
      kDefaults,
      {kInverted, kInverted, kInverted, kIdentity},
      {kBent, kIdentity, kInverted, kLiftedLuminance},
      {Levels{0.2f, 0.4f, 0.8f}, Levels{1, 1, 1}, Levels{0.5f, 0.5f, 0.5f}, Levels{1, 1, 1}},
  };
  const std::vector<Rgb> inputs = {{kNaN, 0.3f, 0.6f}, {0.3f, kNaN, 1}, {1, 1, kNaN}, {kNaN, kNaN, kNaN}};
  for (const Settings& s : settings) {
    for (const Rgb& input : inputs) {
      EXPECT_EQ(Corrected(s, input), (Rgb{0, 0, 0})) << input[0] << " " << input[1] << " " << input[2];
    }
  }
}

// Values in [0, 1] covering a fine grid, both sides of the break at 0.5 and both ends.
std::vector<float> UnitValues() {
  std::vector<float> values;
  for (int k = 0; k <= 4096; ++k) values.push_back(static_cast<float>(k) / 4096.0f);
  for (int b = 0; b <= 255; ++b) values.push_back(static_cast<float>(b) / 255.0f);
  values.insert(values.end(), {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                               std::nextafter(0.5f, 0.0f), std::nextafter(0.5f, 1.0f), std::nextafter(1.0f, 0.0f),
                               1.0f / 3.0f, 0.1f, 0.7f});
  return values;
}

TEST(CorrectColorTest, DefaultsLeaveEveryInRangeColorUnchanged) {
  colorcorrector c;
  const std::vector<float> values = UnitValues();
  const std::vector<float> partners = {0.0f, 0.1f, 0.5f, 0.7f, 1.0f};
  for (const float v : values) {
    for (const float w : partners) {
      for (const Rgb& input : {Rgb{v, w, 1 - w}, Rgb{w, v, w}, Rgb{1 - w, w, v}, Rgb{v, v, v}}) {
        Rgb rgb = input;
        c.CorrectColor(rgb[0], rgb[1], rgb[2]);
        ASSERT_EQ(rgb, input) << input[0] << " " << input[1] << " " << input[2];
      }
    }
  }
}

struct PixelCase {
  const char* name;
  Settings settings;
  std::uint32_t input;
  std::uint32_t expected;
};

class CorrectPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(CorrectPixelTest, CorrectsTheColorAndKeepsAlpha) {
  const PixelCase& c = GetParam();
  colorcorrector corrector = MakeCorrector(c.settings);
  EXPECT_EQ(corrector.CorrectPixel(c.input), c.expected) << c.name << std::hex << " input 0x" << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, CorrectPixelTest,
    ::testing::Values(
        PixelCase{"InvertedChannels", {kInverted, kInverted, kInverted, kIdentity}, 0xFF00FF00u, 0xFFFF00FFu},
        PixelCase{"InvertedChannelsKeepAlphaZero", {kInverted, kInverted, kInverted, kIdentity}, 0x00FFFFFFu, 0},
        // 0.2f * 255 = 51.0000008 truncates to 51.
        PixelCase{"RedFloor", {{0.2f, 0.5f, 1}, kIdentity, kIdentity, kIdentity}, 0xFF000000u, 0xFF330000u},
        // 0.5 * 255 = 127.5 truncates to 127.
        PixelCase{"LuminanceFloor", {kIdentity, kIdentity, kIdentity, kLiftedLuminance}, 0xFF000000u, 0xFF7F7F7Fu},
        PixelCase{
            "LuminanceFloorKeepsAlpha", {kIdentity, kIdentity, kIdentity, kLiftedLuminance}, 0x12000000u, 0x127F7F7Fu},
        // The float just below 0.2f times 255 is 50.999997: truncated, not rounded.
        PixelCase{"PackingTruncates",
                  {{std::nextafter(0.2f, 0.0f), 0.5f, 1}, kIdentity, kIdentity, kIdentity},
                  0xFF000000u,
                  0xFF320000u},
        PixelCase{"ConstantChannels",
                  {Levels{1, 1, 1}, Levels{0, 0, 0}, Levels{1, 1, 1}, kIdentity},
                  0x80123456u,
                  0x80FF00FFu}),
    testing::NameOfCase());

// Alpha is masked through untouched, so three passes suffice: transparent, opaque, and an
// alpha that runs through all 256 values as the colour changes.
TEST(CorrectPixelTest, DefaultsReturnEveryColorUnchangedWithAnyAlpha) {
  const std::vector<std::pair<const char*, std::uint32_t (*)(std::uint32_t)>> alphas = {
      {"transparent", [](std::uint32_t) { return 0x00u; }},
      {"opaque", [](std::uint32_t) { return 0xFFu; }},
      {"varying", [](std::uint32_t rgb) { return (rgb ^ rgb >> 9 ^ rgb >> 17) & 0xFFu; }},
  };
  colorcorrector c;
  for (const auto& [name, alphaOf] : alphas) {
    int mismatches = 0;
    for (std::uint32_t rgb = 0; rgb <= 0xFFFFFFu; ++rgb) {
      const std::uint32_t argb = alphaOf(rgb) << 24 | rgb;
      const std::uint32_t result = c.CorrectPixel(argb);
      if (result != argb && ++mismatches <= 5) ADD_FAILURE() << std::hex << "0x" << argb << " became 0x" << result;
    }
    EXPECT_EQ(mismatches, 0) << name << " alpha";
  }
}

}  // namespace
}  // namespace pigmora
