/*
 * Adds up the day's food and activities as they are announced. Start subscribes to both events,
 * and the two handlers grow the running totals, which nothing here lowers or resets.
 */
#include "systems/day/DayIntake.h"

#include "platform/core/ComponentType.h"
#include "systems/day/DayAmounts.h"

namespace larivex {

const ComponentType& DayIntake::StaticType() {
  static const ComponentType type =
      Describe<DayIntake>("DayIntake")
          .Field("events", &DayIntake::events)
          .ReadOnly("eatenCalories", &DayIntake::eatenCalories, "each helping eaten adds to it")
          .ReadOnly("burnedCalories", &DayIntake::burnedCalories, "each activity adds to it")
          .ReadOnly("addedSugar", &DayIntake::addedSugar, "each helping eaten adds to it")
          .ReadOnly("helpings", &DayIntake::helpings, "each helping eaten adds one")
          .ReadOnly("activities", &DayIntake::activities, "each activity adds one");
  return type;
}

void DayIntake::Start() {
  if (!events) {
    ReportWiringOnce("needs 'events' set in the scene; until then the day's account stays empty");
    return;
  }
  events->OnFoodEaten.Subscribe(*this, [this](const FoodData& food) { FoodEaten(food); });
  events->OnActivityStarted.Subscribe(
      *this, [this](const StudentActivityData& activity) { ActivityDone(activity); });
}

void DayIntake::FoodEaten(const FoodData& food) {
  // A bad figure adds 0, so it can neither lower the total nor turn it into NaN; the helping
  // itself still counts.
  eatenCalories_ += NonNegative(food.calories);
  addedSugar_ += NonNegative(food.sugar);
  ++helpingCount_;
  for (Eaten& eaten : foods_) {
    // Foods are matched by address, not by name, and the list keeps that pointer, so the food data
    // has to outlive it.
    if (eaten.food == &food) {
      ++eaten.helpings;
      return;
    }
  }
  foods_.push_back({&food, 1});
}

void DayIntake::ActivityDone(const StudentActivityData& activity) {
  burnedCalories_ += NonNegative(activity.calorieBurn);
  ++activityCount_;
}

}  // namespace larivex
