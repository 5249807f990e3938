// update: turning, turn jitter, steering relative to the cursor, motion and retirement.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blobs/mouse.h"
#include "tests/blobs/blob_fixture.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// Leaves the remaining fields, radius among them, at the defaults of mouse; a test that depends on
// the radius sets it afterwards.
mouse Blob(float x, float y, float dir, float turn, float str, float vel) {
  mouse blob;
  blob.x = x;
  blob.y = y;
  blob.dir = dir;
  blob.turn = turn;
  blob.str = str;
  blob.vel = vel;
  return blob;
}

// --- heading, steering and motion ---

struct MoveCase {
  std::string name;
  mouse blob;
  // In pixels, while the blob's position is in units: 256 pixels are 0.5, so 512 make one unit.
  int cursorx;
  int cursory;
  float dir;  // expected after the update
  float x;
  float y;
};

// The expected headings follow one rule: the step is 0.15 x (1 - str) x (1 - d^2), added when the
// heading minus the direction from cursor to blob exceeds 180, otherwise subtracted. The heading
// is not reduced first: -89 against 90 differs by -179 and subtracts, although 271, the same
// direction, adds. Two units from the cursor, d^2 is 4 and the step is 0.15 x 0.5 x -3 = -0.225,
// so subtracting it turns the blob by +0.225.
class MoveTest : public BlobTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, TurnsSteersAndMovesOneFrame) {
  const MoveCase& move = GetParam();
  mouse& blob = Place(move.blob);
  pointer.x = move.cursorx;
  pointer.y = move.cursory;
  random.QueueInt(kNoJitter);

  // Headings are in degrees and y grows downward, so 90 heads for the bottom edge. At 60 degrees
  // and speed 0.25 the blob moves by 0.25 x cos 60 = 0.125 in x and 0.25 x sin 60, about 0.2165,
  // in y.
  blob.update(herd, random, pointer);

  // The margin is wider than for the position because floats near 631 lie about 0.00006 apart.
  EXPECT_NEAR(blob.dir, move.dir, 1e-4);
  EXPECT_NEAR(blob.x, move.x, 1e-6);
  EXPECT_NEAR(blob.y, move.y, 1e-6);
  EXPECT_EQ(herd.micecount, 1);
}

// Steering cases put the cursor at (256, 256) pixels = (0.5, 0.5) and the blob a quarter unit
// below it: the direction from cursor to blob is 90 degrees, d^2 = 1/16, and with str 0.5 the
// step is 0.15 x 0.5 x 15/16 = 0.0703125. Moving cases use str 1, which makes the step 0.
INSTANTIATE_TEST_SUITE_P(
    Frames, MoveTest,
    ::testing::Values(
        MoveCase{"HeadingRight", Blob(0.5f, 0.5f, 0, 0, 1, 0.25f), 0, 0, 0, 0.75f, 0.5f},
        MoveCase{"HeadingLeft", Blob(0.5f, 0.5f, 180, 0, 1, 0.25f), 0, 0, 180, 0.25f, 0.5f},
        MoveCase{"HeadingSixtyDegrees", Blob(0.5f, 0.5f, 60, 0, 1, 0.25f), 0, 0, 60, 0.625f, 0.71650635f},
        MoveCase{"TurnAppliesBeforeTheMove", Blob(0.5f, 0.5f, 89, 1, 1, 0.25f), 0, 0, 90, 0.5f, 0.75f},
        MoveCase{"DifferenceAbove180AddsTheStep", Blob(0.5f, 0.75f, 271, 0, 0.5f, 0), 256, 256, 271.0703125f, 0.5f,
                 0.75f},
        MoveCase{"DifferenceBelow180SubtractsIt", Blob(0.5f, 0.75f, 269, 0, 0.5f, 0), 256, 256, 268.9296875f, 0.5f,
                 0.75f},
        MoveCase{"DifferenceOfExactly180Subtracts", Blob(0.5f, 0.75f, 270, 0, 0.5f, 0), 256, 256, 269.9296875f, 0.5f,
                 0.75f},
        MoveCase{"UnreducedHeadingIsUsedAsItIs", Blob(0.5f, 0.75f, -89, 0, 0.5f, 0), 256, 256, -89.0703125f, 0.5f,
                 0.75f},
        MoveCase{"WindingBeyond360AddsAgain", Blob(0.5f, 0.75f, 631, 0, 0.5f, 0), 256, 256, 631.0703125f, 0.5f, 0.75f},
        MoveCase{"OneUnitFromTheCursorNoSteering", Blob(1, 0, 0, 0, 0.5f, 0), 0, 0, 0, 1, 0},
        MoveCase{"BeyondOneUnitTheTurnReverses", Blob(2, 0, 0, 0, 0.5f, 0), 0, 0, 0.225f, 2, 0},
        MoveCase{"StrongBlobAtTheCursorSteersLittle", Blob(0.5f, 0.5f, 0, 0, 0.99f, 0), 256, 256, -0.0015f, 0.5f, 0.5f},
        MoveCase{"WeakBlobAtTheCursorSteersMost", Blob(0.5f, 0.5f, 0, 0, 0.01f, 0), 256, 256, -0.1485f, 0.5f, 0.5f}),
    testing::NameOfCase());

TEST_F(BlobTest, HeadingAccumulatesWithoutWrapping) {
  mouse& blob = Place(Blob(0.5f, 0.5f, 0, 1, 1, 0));
  for (int frame = 0; frame < 1000; ++frame) {
    random.QueueInt(kNoJitter);
    blob.update(herd, random, pointer);
  }
  // An exact comparison works because each sum is a whole number that a float holds exactly. A
  // heading wrapped at 360 would end at 280, which would change the steering rule's comparison
  // with 180.
  EXPECT_EQ(blob.dir, 1000.0f);
}

// --- turn jitter ---

struct JitterCase {
  std::string name;
  float turn;
  int chanceDraw;
  double jitter;  // drawn only when chanceDraw is 0
  float expectedTurn;
};

class JitterTest : public BlobTest, public ::testing::WithParamInterface<JitterCase> {};

TEST_P(JitterTest, JitterChangesTheTurnForTheNextFrameWithinOneDegree) {
  const JitterCase& jitter = GetParam();
  mouse& blob = Place(Blob(0.5f, 0.5f, 10, jitter.turn, 1, 0));
  random.QueueInt(jitter.chanceDraw);
  std::vector<Draw> expected{IntDraw(0, 63)};
  // Only a chance draw of 0, one value in 64, is followed by a float draw. Comparing the whole
  // record below also catches a jitter drawn when none is due.
  if (jitter.chanceDraw == 0) {
    random.QueueFloat(jitter.jitter);
    expected.push_back(FloatDraw(-0.25f, 0.25f));
  }

  blob.update(herd, random, pointer);

  EXPECT_EQ(random.Draws(), expected);
  EXPECT_FLOAT_EQ(blob.turn, jitter.expectedTurn);
  EXPECT_FLOAT_EQ(blob.dir, 10 + jitter.turn);  // the old turn moved this frame's heading
}

// The clamp applies to the sum, not to the jitter: 0.9 + 0.2 = 1.1 becomes 1, and -0.9 - 0.25 =
// -1.15 becomes -1. In the first of these the heading still goes from 10 to 10.9, because it used
// the turn from before the draw.
INSTANTIATE_TEST_SUITE_P(Draws, JitterTest,
                         ::testing::Values(JitterCase{"NonZeroDrawLeavesTheTurn", 0.5f, 1, 0, 0.5f},
                                           JitterCase{"ZeroDrawAddsTheJitter", 0.5f, 0, 0.2, 0.7f},
                                           JitterCase{"ClampedAtOne", 0.9f, 0, 0.2, 1.0f},
                                           JitterCase{"ClampedAtMinusOne", -0.9f, 0, -0.25, -1.0f}),
                         testing::NameOfCase());

// --- retirement ---

struct RetireCase {
  std::string name;
  // Position before the update; the rim is tested against the position after the move.
  float x;
  float y;
  float dir;
  bool retires;
};

class RetireTest : public BlobTest, public ::testing::WithParamInterface<RetireCase> {};

// Radius 0.125 and speed 0.0625; str 1, so the heading is exactly the given one.
TEST_P(RetireTest, RetiresOnlyBeyondTheRimAndMovingFurtherOut) {
  const RetireCase& retire = GetParam();
  mouse blob = Blob(retire.x, retire.y, retire.dir, 0, 1, 0.0625f);
  blob.radius = 0.125f;
  mouse& placed = Place(blob);
  random.QueueInt(kNoJitter);

  // A retiring blob is removed from the list, which destroys it, so placed may dangle from here on
  // and the checks read only herd. The count and the list must shrink together.
  placed.update(herd, random, pointer);

  EXPECT_EQ(herd.micecount, retire.retires ? 0 : 1);
  EXPECT_EQ(herd.mice.Size(), retire.retires ? 0u : 1u);
}

// The rims lie one radius outside the unit square, at -0.125 and 1.125. From -0.125 a step left
// reaches -0.1875 and retires, while from -0.0625 it lands on -0.125 exactly and stays. Being far
// outside is not enough: at y 5.0 heading up, the blob is on its way back. Each edge is judged
// with its own direction, so the blob at x -3 survives moving down until it passes the bottom rim,
// from 1.125 to 1.1875.
INSTANTIATE_TEST_SUITE_P(Positions, RetireTest,
                         ::testing::Values(RetireCase{"LeftRimHeadingLeft", -0.125f, 0.5f, 180, true},
                                           RetireCase{"LeftRimHeadingRight", -0.125f, 0.5f, 0, false},
                                           RetireCase{"LeftRimMovingAlong", -0.125f, 0.5f, 90, false},
                                           RetireCase{"LandingExactlyOnTheLeftRim", -0.0625f, 0.5f, 180, false},
                                           RetireCase{"TopRimHeadingUp", 0.5f, -0.125f, 270, true},
                                           RetireCase{"RightRimHeadingRight", 1.125f, 0.5f, 0, true},
                                           RetireCase{"RightRimHeadingLeft", 1.125f, 0.5f, 180, false},
                                           RetireCase{"BottomRimHeadingDown", 0.5f, 1.125f, 90, true},
                                           RetireCase{"FarBelowHeadingUp", 0.5f, 5.0f, 270, false},
                                           RetireCase{"FarLeftMovingAlong", -3.0f, 0.5f, 90, false},
                                           RetireCase{"FarLeftLeavingOverTheBottom", -3.0f, 1.125f, 90, true},
                                           RetireCase{"InsideHeadingLeft", 0.5f, 0.5f, 180, false}),
                         testing::NameOfCase());

}  // namespace
}  // namespace pigmora
