// The in-game day: a fraction of the day that advances with the frame time, a day counter,
// four phases, and the clock time of day that the displays show.
#pragma once

#include <string>

#include "Scripts/Time/DayPhase.h"
#include "platform/character/DayLight.h"
#include "platform/core/Event.h"

namespace larivex {

class GameTimeController : public DayLight {
  LARIVEX_COMPONENT(GameTimeController)

 public:
  float dayDuration = 600.0f;  // Total duration of 1 day in seconds; positive
  float currentTime01 = 0.0f;  // fraction of the current day passed, 0 to below 1
  int currentDay = 1;          // counting from 1
  Event<> OnNewDay;
  Event<DayPhase> OnPhaseChanged;  // with the phase just entered
  int startHour = 6;               // clock hour at which each day begins

  int GetHour() const;
  int GetMinute() const;
  std::string GetTimeString() const;  // "06:00"
  std::string CurrentPhaseToString() const;
  DayPhase phase() const { return currentPhase; }
  // The world's light follows the day from its start hour on.
  float TimeOfDay01() const override { return currentTime01; }

 protected:
  void Update(float dt) override;

 private:
  void UpdatePhase();

  DayPhase currentPhase = DayPhase::Morning;
};

}  // namespace larivex
