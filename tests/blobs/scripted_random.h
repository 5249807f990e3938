// A random source that returns queued values in order and records every draw it was asked
// for, so a test can fix what the blobs draw and check which draws they made, with which
// ends, in which order. A draw of the wrong kind, or one beyond the queue, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include "blobs/random.h"

namespace pigmora {

struct Draw {
  enum Kind { Int, Float };
  Kind kind;
  double lower;  // the ends as asked for
  double upper;

  bool operator==(const Draw&) const = default;
};

inline Draw IntDraw(std::int32_t lower, std::int32_t upper) {
  return {Draw::Int, double(lower), double(upper)};
}
inline Draw FloatDraw(double lower, double upper) {
  return {Draw::Float, lower, upper};
}

inline void PrintTo(const Draw& draw, std::ostream* out) {
  *out << (draw.kind == Draw::Int ? "Int(" : "Float(") << draw.lower << ", " << draw.upper << ")";
}

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom& QueueInt(std::int32_t value) {
    queue_.push_back({Draw::Int, double(value)});
    return *this;
  }
  ScriptedRandom& QueueFloat(double value) {
    queue_.push_back({Draw::Float, value});
    return *this;
  }

  const std::vector<Draw>& Draws() const { return draws_; }
  std::size_t Pending() const { return queue_.size(); }

  void Seed(std::uint32_t) override {}
  double FloatBetween(double a, double b) override { return Next(FloatDraw(a, b)); }
  std::int32_t IntBetween(std::int32_t a, std::int32_t b) override {
    return static_cast<std::int32_t>(Next(IntDraw(a, b)));
  }

 private:
  struct Queued {
    Draw::Kind kind;
    double value;
  };

  double Next(const Draw& asked) {
    draws_.push_back(asked);
    if (queue_.empty()) {
      ADD_FAILURE() << "unscripted draw number " << draws_.size();
      return asked.upper;
    }
    const Queued next = queue_.front();
    queue_.pop_front();
    EXPECT_EQ(next.kind, asked.kind) << "draw number " << draws_.size() << " is of another kind";
    return next.value;
  }

  std::deque<Queued> queue_;
  std::vector<Draw> draws_;
};

}  // namespace pigmora
