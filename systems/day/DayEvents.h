// What happens in the school day that more than one part of the scene reacts to: a helping
// eaten, an activity started, the day ended. The controls that make these happen announce them
// here; the blood-sugar response, the quests and the day's record listen.
#pragma once

#include "Scripts/FoodData.h"
#include "Scripts/StudentActivityData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class DayEvents : public Component {
  LARIVEX_COMPONENT(DayEvents)

 public:
  Event<const FoodData&> OnFoodEaten;                   // each helping, after the mission judged it
  Event<const StudentActivityData&> OnActivityStarted;  // after the player record counted it
  Event<> OnDayEnded;                                   // once a day, before its evaluation shows
  // "Main lagi" cleared the device's saved preferences for the new day: what should outlive
  // the day writes itself again.
  Event<> OnPreferencesCleared;
};

}  // namespace larivex
