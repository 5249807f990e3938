// The uniform pseudo-random generator the blobs draw from. The interface lets tests script
// draws; UniformRandom is the generator the program uses.
#pragma once

#include <cstdint>

namespace pigmora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // Uniform in [lower, upper), where lower and upper are `a` and `b` in either order.
  // Equal ends give that value.
  virtual double FloatBetween(double a, double b) = 0;
  // Uniform over the integers from `a` to `b`, both included, in either order.
  virtual std::int32_t IntBetween(std::int32_t a, std::int32_t b) = 0;
};

// A small, fast generator (xoshiro128** seeded through splitmix64): the same seed gives the
// same draws on every machine.
class UniformRandom final : public RandomSource {
 public:
  explicit UniformRandom(std::uint32_t seed = 0) { UniformRandom::Seed(seed); }
  void Seed(std::uint32_t seed) override;
  double FloatBetween(double a, double b) override;
  std::int32_t IntBetween(std::int32_t a, std::int32_t b) override;

 private:
  std::uint32_t Next();
  // The first draw is the high word. Two calls in one expression would leave their order to
  // the compiler, and the same seed could then draw differently on another one.
  std::uint64_t Next64() {
    const std::uint64_t high = Next();
    const std::uint64_t low = Next();
    return (high << 32) | low;
  }
  std::uint32_t state_[4] = {};
};

}  // namespace pigmora
