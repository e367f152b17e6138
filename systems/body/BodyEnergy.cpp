/*
 * Drains the student's calories as the clock runs, adds those of eaten food and takes off what
 * activities burn beyond rest. Start needs vitals and clock before anything else works; it then
 * subscribes to the day's events, and Update charges the minutes passed since the last frame. Each
 * of these paths ends in Watch, which compares calories with the low limit, shows or hides the
 * note and switches the tracker's idle stamina regeneration.
 */
#include "systems/body/BodyEnergy.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "systems/day/DayAmounts.h"

namespace larivex {

namespace {

// A vitals change tells every listener; the resting burn is taken off a whole kcal at a time.
constexpr double kBurnStepKcal = 1.0;

}  // namespace

const ComponentType& BodyEnergy::StaticType() {
  static const ComponentType type =
      Describe<BodyEnergy>("BodyEnergy")
          .Field("vitals", &BodyEnergy::vitals)
          .Field("clock", &BodyEnergy::clock)
          .Field("events", &BodyEnergy::events)
          .Field("tracker", &BodyEnergy::tracker)
          .Field("lowNote", &BodyEnergy::lowNote)
          .Field("restingKcalPerMinute", &BodyEnergy::restingKcalPerMinute)
          .Field("lowCalories", &BodyEnergy::lowCalories)
          .Field("lowStaminaRegen", &BodyEnergy::lowStaminaRegen)
          .ReadOnly("low", &BodyEnergy::low, "it follows the calories vital");
  return type;
}

void BodyEnergy::Start() {
  if (!vitals || !clock) {
    ReportWiringOnce("needs 'vitals' and 'clock' set in the scene; until then energy stands");
    return;
  }
  // Counting starts from the clock's present time, so minutes before Start are not charged.
  lastMinutes_ = ClockMinutes(*clock);
  // Saved before the first Watch, which may overwrite the tracker's rate with the low one.
  if (tracker) normalStaminaRegen_ = tracker->idleStaminaRegen;
  started_ = true;
  if (!events) {
    ReportWiringOnce("needs 'events' set in the scene; until then no meal gives energy");
  } else {
    events->OnFoodEaten.Subscribe(*this, [this](const FoodData& food) {
      if (started_ && isActiveAndEnabled()) vitals->ModifyCalories(NonNegative(food.calories));
      Watch();
    });
    // The activity's own burn includes the resting burn of its minutes, which the clock's jump
    // takes off here as it goes.
    events->OnActivityStarted.Subscribe(*this, [this](const StudentActivityData& activity) {
      if (!started_ || !isActiveAndEnabled()) return;
      // With 1.5 kcal a minute at rest, a 60-minute activity burning 200 has 90 set aside for the
      // clock and takes 110 here. One burning 50 takes nothing here, since the difference is held
      // at zero and so never adds calories.
      const float resting = NonNegative(restingKcalPerMinute) * NonNegative(activity.timeCost);
      vitals->ModifyCalories(-std::max(0.0f, NonNegative(activity.calorieBurn) - resting));
      Watch();
    });
  }
  Watch();
}

void BodyEnergy::Update(float /*dt*/) {
  if (!started_) return;
  const double now = ClockMinutes(*clock);
  // A clock set back adds no debt; counting goes on from the earlier time.
  owed_ += std::max(0.0, now - lastMinutes_) * NonNegative(restingKcalPerMinute);
  lastMinutes_ = now;
  if (owed_ >= kBurnStepKcal) {
    // A debt of 2.7 takes off 2 kcal and carries 0.7 forward, so fractions are not lost between
    // frames.
    const double whole = std::floor(owed_);
    vitals->ModifyCalories(-static_cast<float>(whole));
    owed_ -= whole;
  }
  Watch();
}

void BodyEnergy::Watch() {
  if (!vitals) return;
  const bool low = vitals->calories < lowCalories;
  // Checked against the note's own state and before the early return, so the note is put right
  // even when low has not changed.
  if (lowNote && lowNote->activeSelf() != low) lowNote->SetActive(low);
  if (low == low_) return;
  low_ = low;
  // Written only when low flips, so a rate set elsewhere in between stands until the next change.
  if (tracker) tracker->idleStaminaRegen = low ? lowStaminaRegen : normalStaminaRegen_;
}

}  // namespace larivex
