// The energy the student's body has to spend, shown as the "calories" vital: what is eaten
// fills it, what the body burns empties it, at rest all day long and more while moving (the
// movement effects burn above rest; an activity burns its own calories above rest). A body low
// on energy is a tired one: stamina comes back more slowly, and the note on the vitals panel
// says why.
#pragma once

#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class BodyEnergy : public Component {
  LARIVEX_COMPONENT(BodyEnergy)

 public:
  Ref<PlayerVitals> vitals;            // whose calories the energy is
  Ref<GameTimeController> clock;       // the body burns on game time
  Ref<DayEvents> events;               // meals and activities
  Ref<PlayerActivityTracker> tracker;  // whose stamina regain a low energy slows
  Ref<Object> lowNote;                 // shown while the energy is low
  float restingKcalPerMinute = 0.83f;  // kcal per game minute at rest
  float lowCalories = 500.0f;          // kcal: below it the energy is low
  float lowStaminaRegen = 1.0f;        // stamina per second at rest while it is low
  bool low() const { return low_; }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void Watch();

  double lastMinutes_ = 0.0;
  double owed_ = 0.0;  // kcal burned at rest, not yet taken off
  float normalStaminaRegen_ = 0.0f;
  bool started_ = false;
  bool low_ = false;
};

}  // namespace larivex
