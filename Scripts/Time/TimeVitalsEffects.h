// What each new part of the day does to the body: the morning restores stamina, the
// evening and the night cost stamina, and the night raises blood sugar.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class TimeVitalsEffects : public Component {
  LARIVEX_COMPONENT(TimeVitalsEffects)

 public:
  Ref<GameTimeController> time;  // the clock whose phase changes are followed
  Ref<PlayerVitals> vitals;      // receives the effects

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyPhaseEffect(DayPhase phase);

  Ref<GameTimeController> subscribedTo_;
  int subscription_ = 0;
};

}  // namespace larivex
