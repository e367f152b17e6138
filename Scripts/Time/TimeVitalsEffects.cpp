/*
 * Changes the player's vitals once for each phase change the clock announces. OnEnable subscribes
 * and remembers the clock, OnDisable unsubscribes from that one, and ApplyPhaseEffect does the
 * work in between.
 */
#include "Scripts/Time/TimeVitalsEffects.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& TimeVitalsEffects::StaticType() {
  static const ComponentType type = Describe<TimeVitalsEffects>("TimeVitalsEffects")
                                        .Field("time", &TimeVitalsEffects::time)
                                        .Field("vitals", &TimeVitalsEffects::vitals);
  return type;
}

void TimeVitalsEffects::OnEnable() {
  // Returning here leaves no subscription; a clock set later is picked up only at the next
  // OnEnable.
  if (!time) {
    Log::Error("TimeVitalsEffects on " + object().Path() +
               ": 'time' is not set; point it at the scene's GameTimeController");
    return;
  }
  subscribedTo_ = time;
  subscription_ =
      time->OnPhaseChanged.Subscribe(*this, [this](DayPhase phase) { ApplyPhaseEffect(phase); });
}

void TimeVitalsEffects::OnDisable() {
  // The clock it subscribed to, even if the field was pointed elsewhere meanwhile.
  if (subscribedTo_) subscribedTo_->OnPhaseChanged.Unsubscribe(subscription_);
  subscribedTo_ = nullptr;
  subscription_ = 0;
}

void TimeVitalsEffects::ApplyPhaseEffect(DayPhase phase) {
  if (!vitals) {
    Log::Error("TimeVitalsEffects on " + object().Path() +
               ": 'vitals' is not set; point it at the player's PlayerVitals");
    return;
  }
  // Amounts apply once per phase entered, not over time: a full day asks for -5 stamina in total
  // (-10 - 5 + 10) and +5 blood sugar. The clock starts out in Morning, so a game beginning there
  // gets no bonus for its first morning.
  switch (phase) {
    case DayPhase::Night:
      vitals->ModifyStamina(-10.0f);
      vitals->ModifyBloodSugar(5.0f);
      break;
    case DayPhase::Evening:
      vitals->ModifyStamina(-5.0f);
      break;
    case DayPhase::Morning:
      vitals->ModifyStamina(10.0f);
      break;
    case DayPhase::Afternoon:
      break;
  }
}

}  // namespace larivex
