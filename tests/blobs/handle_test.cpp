// handle and add: the spawn rule, the space bar, the draws of a new blob, and the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "blobs/mouse.h"
#include "blobs/random.h"
#include "tests/blobs/blob_fixture.h"
#include "tests/support/named_case.h"

namespace pigmora {
namespace {

using pigmora::testing::PrintTo;

// --- add ---

struct EdgeCase {
  std::string name;
  int topOrBottom;
  int farSide;
  float x;  // radius 0.125, drawn position along the edge 0.375
  float y;
};

class AddTest : public BlobTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AddTest, DrawsInOrderAndPlacesTheBlobJustOutsideAnEdge) {
  const EdgeCase& edge = GetParam();
  const mouse& first = Place(ParkedBlob());
  AddScript script;
  script.targ = {0.1f, 0.6f, 0.9f};
  script.str = 0.3;
  script.vel = 0.002;
  script.dirUnit = 0.7;
  script.turn = -0.15;
  script.radius = 0.125;
  script.topOrBottom = edge.topOrBottom;
  script.farSide = edge.farSide;
  script.along = 0.375;
  QueueAdd(random, script);

  mouse::add(herd, random);

  const std::vector<Draw> expected{FloatDraw(0, 1),
                                   FloatDraw(0, 1),
                                   FloatDraw(0, 1),
                                   FloatDraw(0.01f, 0.99f),
                                   FloatDraw(0.00025f, 0.01f),
                                   FloatDraw(0, 1),
                                   FloatDraw(-0.2f, 0.2f),
                                   FloatDraw(0.025f, 0.5f),
                                   IntDraw(0, 1),
                                   IntDraw(0, 1),
                                   FloatDraw(0, 1)};
  EXPECT_EQ(random.Draws(), expected);
  ASSERT_EQ(herd.micecount, 2);
  const std::vector<const mouse*> blobs = Blobs();
  ASSERT_EQ(blobs.size(), 2u);
  EXPECT_EQ(blobs[0], &first);
  const mouse& added = *blobs[1];
  EXPECT_EQ(added.targ, (ColorTriple{0.1f, 0.6f, 0.9f}));
  EXPECT_EQ(added.str, 0.3f);
  EXPECT_EQ(added.vel, 0.002f);
  EXPECT_EQ(added.dir, 252.0f);  // 360 x 0.7
  EXPECT_EQ(added.turn, -0.15f);
  EXPECT_EQ(added.radius, 0.125f);
  EXPECT_EQ(added.x, edge.x);
  EXPECT_EQ(added.y, edge.y);

  herd.mice.Remove(added.link);  // the link is the blob's own entry
  EXPECT_EQ(Blobs(), std::vector<const mouse*>{&first});
}

INSTANTIATE_TEST_SUITE_P(Edges, AddTest,
                         ::testing::Values(EdgeCase{"Left", 0, 0, -0.125f, 0.375f},
                                           EdgeCase{"Right", 0, 1, 1.125f, 0.375f},
                                           EdgeCase{"Top", 1, 0, 0.375f, -0.125f},
                                           EdgeCase{"Bottom", 1, 1, 0.375f, 1.125f}),
                         testing::NameOfCase());

// --- the spawn rule and the space bar ---

struct SpawnCase {
  std::string name;
  int population;
  int spawnDraw;  // ignored at 8 or more, where nothing is drawn
  int spacePresses;
  bool added;
  int pressesLeft;
};

class SpawnTest : public BlobTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTest, AddsAtMostOneBlobAndReadsTheSpaceKeyOnlyWithoutARandomSpawn) {
  const SpawnCase& spawn = GetParam();
  PlaceParked(spawn.population);
  PressSpace(spawn.spacePresses);
  const bool drawsSpawn = spawn.population < 8;
  if (drawsSpawn) random.QueueInt(spawn.spawnDraw);
  if (spawn.added) QueueAdd(random, AddScript{});  // enters on the left, heading right: it stays
  for (int i = 0; i < spawn.population + (spawn.added ? 1 : 0); ++i) random.QueueInt(kNoJitter);

  Handle();

  // Without the spawn draw, the frame starts with add's first draw or the first turn jitter.
  const Draw firstDraw = drawsSpawn    ? IntDraw(0, 256 * spawn.population + 127)
                         : spawn.added ? FloatDraw(0, 1)
                                       : IntDraw(0, 63);
  ASSERT_FALSE(random.Draws().empty());
  EXPECT_EQ(random.Draws().front(), firstDraw);
  EXPECT_EQ(random.Pending(), 0u);
  EXPECT_EQ(herd.micecount, spawn.population + (spawn.added ? 1 : 0));
  EXPECT_EQ(herd.mice.Size(), static_cast<std::size_t>(herd.micecount));
  EXPECT_EQ(platform.KeyHits(kSpaceKey), spawn.pressesLeft);
}

INSTANTIATE_TEST_SUITE_P(Populations, SpawnTest,
                         ::testing::Values(SpawnCase{"NoBlobsDrawFrom0To127", 0, 0, 0, true, 0},
                                           SpawnCase{"OneBlobDrawsFrom0To383", 1, 0, 0, true, 0},
                                           SpawnCase{"SevenBlobsDrawFrom0To1919", 7, 0, 0, true, 0},
                                           SpawnCase{"NonZeroDrawAddsNothing", 3, 1, 0, false, 0},
                                           SpawnCase{"ThreePressesAddOneBlob", 3, 1, 3, true, 0},
                                           SpawnCase{"PressWaitsWhileRandomSpawnFires", 0, 0, 1, true, 1},
                                           SpawnCase{"EightBlobsDrawNothing", 8, 0, 0, false, 0},
                                           SpawnCase{"EightBlobsSpaceStillAdds", 8, 0, 2, true, 0},
                                           SpawnCase{"NineBlobsSpaceStillAdds", 9, 0, 1, true, 0}),
                         testing::NameOfCase());

TEST_F(BlobTest, PressPendingDuringARandomSpawnAddsInTheNextFrame) {
  PressSpace(1);
  random.QueueInt(0);
  QueueAdd(random, AddScript{});
  random.QueueInt(kNoJitter);
  Handle();
  ASSERT_EQ(herd.micecount, 1);

  random.QueueInt(5);  // no random spawn: now the press is read
  QueueAdd(random, AddScript{});
  random.QueueInt(kNoJitter).QueueInt(kNoJitter);
  Handle();
  EXPECT_EQ(herd.micecount, 2);
  EXPECT_EQ(herd.mice.Size(), 2u);
  EXPECT_EQ(random.Pending(), 0u);
  EXPECT_EQ(platform.KeyHits(kSpaceKey), 0);
}

// A new blob is updated in the frame it is added: one whose first step carries it further
// out over its entry edge is gone before anything can draw it.
struct FirstStepCase {
  std::string name;
  double dirUnit;
  bool stays;
};

class FirstStepTest : public BlobTest, public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(FirstStepTest, BlobEnteringOnTheLeftRetiresAtOnceIfItHeadsLeft) {
  AddScript script;
  script.dirUnit = GetParam().dirUnit;
  random.QueueInt(0);
  QueueAdd(random, script);
  random.QueueInt(kNoJitter);

  Handle();

  EXPECT_EQ(random.Pending(), 0u);  // the new blob was updated once
  EXPECT_EQ(herd.micecount, GetParam().stays ? 1 : 0);
  EXPECT_EQ(herd.mice.Size(), GetParam().stays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Headings, FirstStepTest,
                         ::testing::Values(FirstStepCase{"HeadingLeftRetires", 0.5, false},
                                           FirstStepCase{"HeadingRightStays", 0.0, true}),
                         testing::NameOfCase());

// --- the sweep ---

// Blobs in list order; 'R' retires in this frame (at the left edge, heading left), 'S' stays
// (inside, heading right). Each survivor must have moved exactly once.
struct SweepCase {
  std::string name;  // the pattern
};

class SweepTest : public BlobTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, RetiringBlobsDoNotDisturbTheSweep) {
  const std::string& pattern = GetParam().name;
  constexpr float kVel = 0.0625f;
  std::vector<const mouse*> survivors;
  for (char kind : pattern) {
    mouse blob;  // str 1: no steering
    blob.vel = kVel;
    blob.radius = 0.125f;
    blob.x = kind == 'R' ? -0.125f : 0.25f;
    blob.dir = kind == 'R' ? 180.0f : 0.0f;
    const mouse& placed = Place(blob);
    if (kind == 'S') survivors.push_back(&placed);
  }
  random.QueueInt(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) random.QueueInt(kNoJitter);

  Handle();

  EXPECT_EQ(random.Pending(), 0u);  // one update per blob: no blob skipped or repeated
  EXPECT_EQ(random.Draws().size(), pattern.size() + 1);
  EXPECT_EQ(Blobs(), survivors);
  EXPECT_EQ(herd.micecount, static_cast<std::int32_t>(survivors.size()));
  for (const mouse* blob : survivors) EXPECT_EQ(blob->x, 0.25f + kVel);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SweepTest,
                         ::testing::Values(SweepCase{"SRS"}, SweepCase{"RRS"}, SweepCase{"SRR"}, SweepCase{"RSR"},
                                           SweepCase{"RRR"}),
                         testing::NameOfCase());

// --- with the real generator ---

// Forwards to a seeded generator and counts the blobs add creates (one strength draw each).
class CountingRandom final : public RandomSource {
 public:
  explicit CountingRandom(std::uint32_t seed) : inner_(seed) {}
  void Seed(std::uint32_t seed) override { inner_.Seed(seed); }
  double FloatBetween(double a, double b) override {
    if (a == double{0.01f} && b == double{0.99f}) ++adds;
    return inner_.FloatBetween(a, b);
  }
  std::int32_t IntBetween(std::int32_t a, std::int32_t b) override { return inner_.IntBetween(a, b); }

  int adds = 0;

 private:
  UniformRandom inner_;
};

// Over 200 expected spawns per population the count stays within 4.5 standard deviations;
// a range one blob off (1 in 384 where 1 in 128 is due, say) falls far outside.
TEST_F(BlobTest, RandomSpawnChanceFollowsThePopulation) {
  constexpr int kExpectedSpawns = 200;
  for (int population = 0; population <= 8; ++population) {
    MiceState crowd;
    CountingRandom counting(2024u + static_cast<std::uint32_t>(population));
    for (int i = 0; i < population; ++i) {
      auto blob = std::make_unique<mouse>(ParkedBlob());
      mouse& placed = *blob;
      placed.link = crowd.mice.Append(std::move(blob));
      ++crowd.micecount;
    }
    const int chanceOneIn = 256 * std::min(population, 7) + 128;
    const int frames = kExpectedSpawns * chanceOneIn;
    for (int frame = 0; frame < frames; ++frame) {
      mouse::handle(crowd, counting, platform, pointer);
      std::vector<MiceList::Entry> spawned;
      crowd.mice.ForEach([&](const mouse& blob) {
        if (blob.vel != 0) spawned.push_back(blob.link);
      });
      for (const MiceList::Entry& entry : spawned) crowd.mice.Remove(entry);
      crowd.micecount -= static_cast<std::int32_t>(spawned.size());
    }
    if (population == 8) {
      EXPECT_EQ(counting.adds, 0) << "random spawns at 8 blobs";
    } else {
      const double tolerance = 4.5 * std::sqrt(kExpectedSpawns * (1.0 - 1.0 / chanceOneIn));
      EXPECT_NEAR(counting.adds, kExpectedSpawns, tolerance) << "with " << population << " blobs";
    }
    EXPECT_EQ(crowd.micecount, population);
  }
}

// A long run with a wandering cursor and the space bar pressed now and then: the count always
// matches the list, every turn stays within one degree, and blobs both arrive and retire.
TEST_F(BlobTest, LongRunKeepsCountAndTurnInBounds) {
  UniformRandom uniform(77);
  bool retired = false;
  std::int32_t largest = 0;
  for (int frame = 0; frame < 40000; ++frame) {
    pointer.x = static_cast<std::int32_t>(256 + 300 * std::cos(frame * 0.01));
    pointer.y = static_cast<std::int32_t>(256 + 300 * std::sin(frame * 0.013));
    if (frame % 10 == 0) PressSpace(1);
    const std::int32_t before = herd.micecount;
    mouse::handle(herd, uniform, platform, pointer);
    ASSERT_EQ(herd.mice.Size(), static_cast<std::size_t>(herd.micecount)) << "frame " << frame;
    herd.mice.ForEach([&](const mouse& blob) {
      ASSERT_GE(blob.turn, -1.0f);
      ASSERT_LE(blob.turn, 1.0f);
    });
    retired = retired || herd.micecount < before;
    largest = std::max(largest, herd.micecount);
  }
  EXPECT_TRUE(retired);
  EXPECT_GT(largest, 8);  // the space bar raised the population past the random limit
}

}  // namespace
}  // namespace pigmora
