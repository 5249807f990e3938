// The wandering blobs. Positions and lengths are in grid units (1 = the side of the grid,
// 512 window pixels); headings are degrees, 0 along +x and 90 along +y (down). Every field is
// a float: each formula is evaluated in double and rounded once, where it is stored.
#include "blobs/mouse.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace pigmora {
namespace {

constexpr std::int32_t kRandomSpawnLimit = 8;  // random spawns stop at this population
constexpr std::int32_t kSpawnRangePerBlob = 256;
constexpr std::int32_t kSpawnRangeBase = 127;  // 1 in 128 with no blob, 1 in 384 with one, ...
constexpr std::int32_t kJitterRangeTop = 63;   // the turn changes in 1 frame of 64
constexpr double kPointerPixelsPerUnit = 512.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kHalfTurnDegrees = 180.0;

// The 32-bit float constants of the draws and the steering.
constexpr float kStrLow = 0.01f;
constexpr float kStrHigh = 0.99f;
constexpr float kVelLow = 0.00025f;
constexpr float kVelHigh = 0.01f;
constexpr float kTurnSpread = 0.2f;
constexpr float kRadiusLow = 0.025f;
constexpr float kRadiusHigh = 0.5f;
constexpr float kJitterSpread = 0.25f;
constexpr float kSteerRate = 0.15f;
constexpr double kTurnLimit = 1.0;  // |turn| never exceeds one degree per frame

float Draw(RandomSource& random, float lower, float upper) {
  return static_cast<float>(random.FloatBetween(lower, upper));
}

// Places the blob just outside one edge, its circle touching the grid from outside.
void PlaceOnEdge(mouse& blob, RandomSource& random) {
  const bool topOrBottom = random.IntBetween(0, 1) == 1;
  const bool farSide = random.IntBetween(0, 1) == 1;
  const float outside = farSide ? static_cast<float>(1.0 + blob.radius) : -blob.radius;
  if (topOrBottom) {
    blob.y = outside;
    blob.x = Draw(random, 0, 1);
  } else {
    blob.x = outside;
    blob.y = Draw(random, 0, 1);
  }
}

// Beyond the grid by more than the radius on some side, and moved further out on that axis.
bool HasLeftGrid(const mouse& blob, float oldX, float oldY) {
  const double farEdge = 1.0 + blob.radius;
  return (blob.x < -blob.radius && blob.x < oldX) || (blob.y < -blob.radius && blob.y < oldY) ||
         (blob.x > farEdge && blob.x > oldX) || (blob.y > farEdge && blob.y > oldY);
}

}  // namespace

void mouse::handle(MiceState& herd, RandomSource& random, InputService& keys, PointerPosition pointer) {
  bool spawned = false;
  if (herd.micecount < kRandomSpawnLimit) {
    spawned = random.IntBetween(0, kSpawnRangePerBlob * herd.micecount + kSpawnRangeBase) == 0;
  }
  // The space key is read only when the random spawn did not happen, so a press made in a
  // spawning frame waits for the next frame: at most one blob per frame.
  if (spawned || keys.KeyHits(kSpaceKey) > 0) add(herd, random);
  // A blob added above stands last and is updated before it is ever drawn.
  herd.mice.Sweep([&](mouse& blob) { blob.update(herd, random, pointer); });
}

void mouse::add(MiceState& herd, RandomSource& random) {
  auto blob = std::make_unique<mouse>();
  for (float& component : blob->targ) component = Draw(random, 0, 1);
  blob->str = Draw(random, kStrLow, kStrHigh);
  blob->vel = Draw(random, kVelLow, kVelHigh);
  blob->dir = static_cast<float>(360.0 * random.FloatBetween(0, 1));
  blob->turn = Draw(random, -kTurnSpread, kTurnSpread);
  blob->radius = Draw(random, kRadiusLow, kRadiusHigh);
  PlaceOnEdge(*blob, random);
  mouse& placed = *blob;
  placed.link = herd.mice.Append(std::move(blob));
  ++herd.micecount;
}

void mouse::update(MiceState& herd, RandomSource& random, PointerPosition pointer) {
  // The heading accumulates without bound; it is never reduced modulo 360.
  dir = static_cast<float>(static_cast<double>(dir) + turn);

  // A changed turn first moves the heading in the next frame.
  if (random.IntBetween(0, kJitterRangeTop) == 0) {
    const double jittered = turn + random.FloatBetween(-kJitterSpread, kJitterSpread);
    turn = static_cast<float>(std::clamp(jittered, -kTurnLimit, kTurnLimit));
  }

  // Steering: a is the direction from the pointer to the blob. Within 1 unit of the pointer
  // the heading turns toward a (away from the pointer); beyond it step is negative and the
  // turn reverses. A stronger blob steers less.
  const float dx = static_cast<float>(x - pointer.x / kPointerPixelsPerUnit);
  const float dy = static_cast<float>(y - pointer.y / kPointerPixelsPerUnit);
  const double away = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) / kRadiansPerDegree;
  const double squaredDistance = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
  const double step = kSteerRate * (1.0 - str) * (1.0 - squaredDistance);
  if (dir - away > kHalfTurnDegrees) {
    dir = static_cast<float>(dir + step);
  } else {
    dir = static_cast<float>(dir - step);
  }

  const float oldX = x;
  const float oldY = y;
  const double heading = dir * kRadiansPerDegree;
  x = static_cast<float>(x + std::cos(heading) * vel);
  y = static_cast<float>(y + std::sin(heading) * vel);

  if (HasLeftGrid(*this, oldX, oldY)) {
    // Inside the sweep the list keeps this blob alive until this call has returned.
    herd.mice.Remove(link);
    --herd.micecount;
  }
}

}  // namespace pigmora
