// The activity card's start button: the student does the card's activity, which the player
// record counts and the burn quests hear of; the day announces it at its start, then the
// school day's clock moves on by its minutes, and the day's toast tells what it took.
#pragma once

#include <string>

#include "Scripts/StudentActivityCardUI.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"
#include "systems/day/QuestToast.h"

namespace larivex {

class ActivityStartControl : public Component {
  LARIVEX_COMPONENT(ActivityStartControl)

 public:
  Ref<StudentActivityCardUI> card;  // the card whose activity is done
  Ref<GameTimeController> clock;    // moves on by the activity's minutes
  Ref<DayEvents> events;            // hears of every activity started
  Ref<QuestToast> toast;            // tells the activity done; optional
  // "{0}" the activity's name, "{1}" its minutes, "{2}" the kcal it burned, as its card says.
  std::string toastText = "🏃 {0}: {1} menit, {2} kcal terbakar";

  // Starts the card's activity, reports its burn, announces it, then moves the clock on.
  void StartActivity();

  // The clock never passes the end of its day: it stops this far short of it (a fraction of a
  // day, one game minute), so the phase the jump enters is announced before the day wraps.
  static constexpr float kMinutesPerDay = 24.0f * 60.0f;
  static constexpr float kLatestTime01 = 1.0f - 1.0f / kMinutesPerDay;

 private:
  void MoveClockOn(float minutes);
};

}  // namespace larivex
