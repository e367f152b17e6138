// The end of the school day, once a day: at the hour the scene chooses, when the clock runs
// into the next day, or when the student ends it at home. The clock and the student stop, the
// day's listeners hear of it, the day-finishing quests count it and the evaluation shows.
// "Main lagi" then begins a new day with a fresh record under the same name. Disabled, the
// component ends the day only when EndDay is called.
#pragma once

#include <string>

#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"
#include "systems/day/EndOfDayScreen.h"

namespace larivex {

class DayEnd : public Component {
  LARIVEX_COMPONENT(DayEnd)

 public:
  Ref<GameTimeController> clock;            // the day's clock; stopped at the end
  Ref<CharacterInput> input;                // the student's input; ignored from the end on
  Ref<PlayerActivityTracker> tracker;       // what moving does to the body; stopped at the end
  Ref<DayEvents> events;                    // hears of the day's end
  Ref<EndOfDayScreen> screen;               // the evaluation
  int endHour = 21;                         // clock hour (0 to 23) at which the day ends by itself
  float newDayMinutes = 480.0f;             // the time budget of the record a new day starts with
  std::string nextSceneName = "MainScene";  // the scene a new day is played in

  // Ends the day; later calls do nothing.
  void EndDay();
  bool ended() const { return ended_; }
  // After the day has ended: a fresh record under the same name, one more day counted, the
  // saved food picks cleared, and the day's scene again. Before that, nothing.
  void StartNewDay();
  // Game hours from the day's start to endHour; an end hour at or before the start hour is
  // the next morning's (a full day when they are the same).
  float HoursUntilEnd() const;

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  bool ended_ = false;
};

}  // namespace larivex
