// Every model's round trip over its grid, to the tolerance its row gives and explains.
#include <gtest/gtest.h>

#include <string_view>

#include "colormodels/conversion_list.h"
#include "tests/colormodels/color_test_support.h"
#include "tests/colormodels/round_trips.h"

namespace pigmora {
namespace {

using testing::RoundTrip;

constexpr bool HasRoundTrip(std::string_view model) {
  if (model == "RGB") return true;  // every trip starts and ends there
  for (const RoundTrip& trip : testing::kRoundTrips) {
    if (model == trip.name) return true;
  }
  return false;
}

// A new model is tried both ways before it is used.
#define PIGMORA_REQUIRE_ROUND_TRIP(model, ...) \
  static_assert(HasRoundTrip(#model),          \
                "the model " #model " has no row in kRoundTrips (tests/colormodels/round_trips.h)");
PIGMORA_MODELS(PIGMORA_REQUIRE_ROUND_TRIP)
#undef PIGMORA_REQUIRE_ROUND_TRIP

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, GivesBackEveryGridColor) {
  const RoundTrip& trip = GetParam();
  for (const ColorTriple& rgb : testing::RGBGrid(trip.gridSteps)) {
    const ColorTriple back = trip.back(trip.forward(rgb));
    ASSERT_LE(testing::MaxComponentError(back, rgb), trip.tolerance)
        << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << " (the tolerance because " << trip.reason << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, RoundTripTest, ::testing::ValuesIn(testing::kRoundTrips), testing::NameOfCase());

}  // namespace
}  // namespace pigmora
