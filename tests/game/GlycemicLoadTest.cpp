// The one glycemic load the body's curve and the day's blame both use.
#include "systems/body/GlycemicLoad.h"

#include <gtest/gtest.h>

#include <limits>

namespace larivex {
namespace {

// Runs a table of foods through GlycemicLoad, which takes only the impact and carbohydrates set
// here and gives their product over a hundred: 74 × 59.7 / 100 = 44.178. A figure that is
// negative, infinite or not a number makes the load 0, and each is checked before multiplying, as
// -80 × -50 would otherwise pass for 40.
TEST(GlycemicLoadTest, ImpactTimesCarbohydratesOverAHundredBrokenFiguresCountingAsNone) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float glycemicImpact;
    float carbohydrates;
    double load;
  } const cases[] = {
      {"white rice", 74.0f, 59.7f, 44.178},
      {"water", 0.0f, 30.0f, 0.0},
      {"no carbohydrate", 55.0f, 0.0f, 0.0},
      {"just above nothing: half a point of impact", 0.5f, 10.0f, 0.05},
      {"just above nothing: a quarter gram", 100.0f, 0.25f, 0.25},
      {"negative impact", -10.0f, 30.0f, 0.0},
      {"negative carbohydrates", 50.0f, -20.0f, 0.0},
      {"both negative do not make a load", -80.0f, -50.0f, 0.0},
      {"impact not a number", kNaN, 30.0f, 0.0},
      {"carbohydrates not a number", 50.0f, kNaN, 0.0},
      {"infinite impact", kInfinity, 30.0f, 0.0},
      {"infinite carbohydrates", 50.0f, kInfinity, 0.0},
  };
  for (const Case& c : cases) {
    FoodData food;
    food.glycemicImpact = c.glycemicImpact;
    food.carbohydrates = c.carbohydrates;
    // The tolerance absorbs float rounding, as with 59.7f. A NaN result fails here too, since no
    // comparison with it holds.
    EXPECT_NEAR(GlycemicLoad(food), c.load, 1e-5) << c.what;
  }
}

}  // namespace
}  // namespace larivex
