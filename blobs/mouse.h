// The wandering blobs.
#pragma once

#include <cstdint>

#include "blobs/ordered_list.h"
#include "blobs/random.h"
#include "colormodels/types.h"
#include "platform/platform.h"

namespace pigmora {

struct mouse;
using MiceList = OrderedList<mouse>;

// Where the pointer is this frame, in client pixels; the blobs steer relative to it.
struct PointerPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The blob population: the list in order of creation, and its length.
struct MiceState {
  MiceList mice;
  std::int32_t micecount = 0;
};

// One blob. Fields in this order; the defaults matter only to a blob made outside add.
struct mouse {
  float x = 0;
  float y = 0;
  float vel = 0.05f;
  float dir = 0;
  float turn = 0;
  ColorTriple targ{0.0f, 0.0f, 0.0f};
  MiceList::Entry link;
  float radius = 0.025f;
  float str = 1;

  // Once per frame: may add one blob, then updates every blob.
  static void handle(MiceState& herd, RandomSource& random, InputService& keys, PointerPosition pointer);
  // Creates one blob just outside an edge of the grid and appends it.
  static void add(MiceState& herd, RandomSource& random);
  // Turns and moves this blob by one frame; removes it when it has left the grid.
  void update(MiceState& herd, RandomSource& random, PointerPosition pointer);
};

}  // namespace pigmora
