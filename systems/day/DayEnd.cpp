/*
 * Ends the school day once and opens the next. Update, the clock's new-day event and direct calls
 * all lead to EndDay, where ended_ lets only the first through; it stops clock, tracker and input,
 * then tells the listeners, the quests and the screen in that order. StartNewDay works only after
 * that and finishes by loading the scene.
 */
#include "systems/day/DayEnd.h"

#include "Scripts/FoodPrefHelper.h"
#include "Scripts/PlayerManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "systems/day/DayCount.h"

namespace larivex {

const ComponentType& DayEnd::StaticType() {
  static const ComponentType type = Describe<DayEnd>("DayEnd")
                                        .Field("clock", &DayEnd::clock)
                                        .Field("input", &DayEnd::input)
                                        .Field("tracker", &DayEnd::tracker)
                                        .Field("events", &DayEnd::events)
                                        .Field("screen", &DayEnd::screen)
                                        .Field("endHour", &DayEnd::endHour)
                                        .Field("newDayMinutes", &DayEnd::newDayMinutes)
                                        .Field("nextSceneName", &DayEnd::nextSceneName)
                                        .ReadOnly("ended", &DayEnd::ended, "EndDay ends the day")
                                        .Operation("EndDay", &DayEnd::EndDay)
                                        .Operation("StartNewDay", &DayEnd::StartNewDay);
  return type;
}

float DayEnd::HoursUntilEnd() const {
  const int start = clock ? clock->startHour : 0;
  // The second modulo brings a negative difference back into 0 to 23: start 7 and end 21 give 14,
  // while start 22 and end 6 give -16 and then 8.
  int hours = ((endHour - start) % 24 + 24) % 24;
  if (hours == 0) hours = 24;
  return static_cast<float>(hours);
}

void DayEnd::Start() {
  if (!clock) {
    ReportWiringOnce("needs 'clock' set in the scene; until then only home ends the day");
    return;
  }
  // A clock that runs into the next day has ended this one, unless the end by time is off.
  clock->OnNewDay.Subscribe(*this, [this] {
    if (isActiveAndEnabled()) EndDay();
  });
}

void DayEnd::Update(float /*dt*/) {
  if (ended_ || !clock) return;
  // currentTime01 counts from startHour, not from midnight: with start 7 and end 21 the day ends
  // at 14/24, about 0.583.
  if (clock->currentTime01 * 24.0f >= HoursUntilEnd()) EndDay();
}

void DayEnd::EndDay() {
  if (ended_) return;
  // Set before anything is announced, so a listener that calls EndDay again returns at once.
  ended_ = true;
  // The day stands still behind its evaluation.
  if (clock) clock->SetEnabled(false);
  if (tracker) tracker->SetEnabled(false);
  if (input) {
    input->followInputState = false;
    input->moveX = 0.0f;
    input->moveY = 0.0f;
    input->sprint = false;
    input->jump = false;
  }
  if (events) {
    events->OnDayEnded.Invoke();
  } else {
    ReportWiringOnce("needs 'events' set in the scene; no one hears that the day ended");
  }
  if (QuestTrigger::Instance) QuestTrigger::Instance->TriggerFinishDay();
  if (screen) {
    screen->Show();
  } else {
    ReportWiringOnce("needs 'screen' set in the scene; the day ends without its evaluation");
  }
}

void DayEnd::StartNewDay() {
  if (!ended_) return;
  if (PlayerManager::Instance) {
    PlayerManager& manager = *PlayerManager::Instance;
    // Copied out first, so the name does not depend on what InitPlayer does to the old record.
    const std::string name = manager.playerData ? manager.playerData->playerName : std::string();
    manager.InitPlayer(name, newDayMinutes);
  }
  if (DayCount* count = DayCount::OfPlayer()) count->Advance();
  // Yesterday's plate would otherwise be eaten again by the new day's cards.
  FoodPrefHelper::ClearAll();
  // Announced after ClearAll, or what the listeners write back would be wiped again.
  if (events) events->OnPreferencesCleared.Invoke();
  engine().LoadScene(nextSceneName);
}

}  // namespace larivex
