#include "systems/places/ActivityStartControl.h"

#include <algorithm>
#include <cmath>

#include "Scripts/PlayerManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

void ActivityStartControl::StartActivity() {
  if (!card || card->activity() == nullptr) {
    ReportWiringOnce(
        "needs 'card' set in the scene, with its activity; until then starting does nothing");
    return;
  }
  // Without a player record the card says so, and the activity did not happen.
  const bool started = static_cast<bool>(PlayerManager::Instance);
  card->OnStartActivity();
  if (!started) return;

  const StudentActivityData& activity = *card->activity();
  if (QuestTrigger::Instance) {
    QuestTrigger::Instance->TriggerBurnCalories(activity.calorieBurn);
  } else {
    ReportWiringOnce("needs a QuestTrigger in the scene; until then no burn reaches the quests");
  }
  if (toast)
    toast->Tell(Format(toastText, activity.activityName, activity.timeCost, activity.calorieBurn));
  // The day hears of it at its start, so the day's record marks it there and the body counts
  // its minutes as it goes through them.
  if (events) {
    events->OnActivityStarted.Invoke(activity);
  } else {
    ReportWiringOnce("needs 'events' set in the scene; until then no one hears of an activity");
  }
  if (clock) {
    MoveClockOn(activity.timeCost);
  } else {
    ReportWiringOnce("needs 'clock' set in the scene; until then activities take no time");
  }
}

// A minute is the same share of the day at any day length. The clock's own next frame sees
// the new time, so a phase the jump enters is announced, and its effects applied, as usual.
void ActivityStartControl::MoveClockOn(float minutes) {
  if (!(minutes > 0.0f) || !std::isfinite(minutes)) return;  // time never runs back
  const float now = clock->currentTime01;
  if (now >= kLatestTime01) return;
  clock->currentTime01 = std::min(now + minutes / kMinutesPerDay, kLatestTime01);
}

const ComponentType& ActivityStartControl::StaticType() {
  static const ComponentType type =
      Describe<ActivityStartControl>("ActivityStartControl")
          .Field("card", &ActivityStartControl::card)
          .Field("clock", &ActivityStartControl::clock)
          .Field("events", &ActivityStartControl::events)
          .Field("toast", &ActivityStartControl::toast)
          .Field("toastText", &ActivityStartControl::toastText)
          .Operation("StartActivity", &ActivityStartControl::StartActivity);
  return type;
}

}  // namespace larivex
