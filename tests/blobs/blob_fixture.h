// What the blob tests share: a population, a scripted generator, the headless platform for
// the space key, the pointer position, and ways to place blobs and to script the draws of add.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "blobs/mouse.h"
#include "platform/backends/headless_platform.h"
#include "tests/blobs/scripted_random.h"

namespace pigmora {

// A blob that stays where it is: no speed, no turn, and str 1, which makes steering nothing.
inline mouse ParkedBlob() {
  mouse blob;
  blob.x = 0.5f;
  blob.y = 0.5f;
  blob.vel = 0;
  return blob;
}

// The values handed to the draws of one add, in the order add makes them.
struct AddScript {
  ColorTriple targ{0.25f, 0.5f, 0.75f};
  double str = 0.5;
  double vel = 0.005;
  double dirUnit = 0;  // dir = 360 x this
  double turn = 0.125;
  double radius = 0.125;
  int topOrBottom = 0;  // 1: enters over the top or bottom edge
  int farSide = 0;      // 1: bottom or right edge
  double along = 0.5;   // position along the entry edge
};

inline void QueueAdd(ScriptedRandom& random, const AddScript& script) {
  for (float component : script.targ) random.QueueFloat(component);
  random.QueueFloat(script.str).QueueFloat(script.vel).QueueFloat(script.dirUnit).QueueFloat(script.turn);
  random.QueueFloat(script.radius).QueueInt(script.topOrBottom).QueueInt(script.farSide).QueueFloat(script.along);
}

// The turn jitter's draw that leaves the turn alone.
inline constexpr int kNoJitter = 63;

class BlobTest : public ::testing::Test {
 protected:
  // Appends a copy of `blob`, linked to its entry, as add would.
  mouse& Place(const mouse& blob) {
    auto owned = std::make_unique<mouse>(blob);
    mouse& placed = *owned;
    placed.link = herd.mice.Append(std::move(owned));
    ++herd.micecount;
    return placed;
  }
  void PlaceParked(int count) {
    for (int i = 0; i < count; ++i) Place(ParkedBlob());
  }
  void Handle() { mouse::handle(herd, random, platform, pointer); }
  std::vector<const mouse*> Blobs() const {
    std::vector<const mouse*> blobs;
    herd.mice.ForEach([&](const mouse& blob) { blobs.push_back(&blob); });
    return blobs;
  }
  void PressSpace(int times) {
    for (int i = 0; i < times; ++i) platform.Input().PressKey(kSpaceKey);
  }

  MiceState herd;
  ScriptedRandom random;
  HeadlessPlatform platform;
  PointerPosition pointer;
};

}  // namespace pigmora
