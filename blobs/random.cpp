#include "blobs/random.h"

#include <algorithm>
#include <cmath>

namespace pigmora {
namespace {

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void UniformRandom::Seed(std::uint32_t seed) {
  std::uint64_t mix = seed;
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t word = SplitMix64(mix);
    state_[i] = static_cast<std::uint32_t>(word);
    state_[i + 1] = static_cast<std::uint32_t>(word >> 32);
  }
}

std::uint32_t UniformRandom::Next() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint32_t shifted = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

double UniformRandom::FloatBetween(double a, double b) {
  const double lower = std::min(a, b);
  const double upper = std::max(a, b);
  // 53 random bits give a unit draw in [0, 1); scaling can still round up onto the upper
  // end, which the half-open range excludes, so such a draw falls back to the lower end.
  const double unit = static_cast<double>(Next64() >> 11) * 0x1.0p-53;
  const double value = lower + unit * (upper - lower);
  return value < upper ? value : lower;
}

std::int32_t UniformRandom::IntBetween(std::int32_t a, std::int32_t b) {
  const std::int64_t lower = std::min(a, b);
  const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{std::max(a, b)} - lower) + 1;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32.
  std::uint64_t product = std::uint64_t{Next()} * span;
  std::uint32_t low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
    while (low < threshold) {
      product = std::uint64_t{Next()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::int32_t>(lower + static_cast<std::int64_t>(product >> 32));
}

}  // namespace pigmora
