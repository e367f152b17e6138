#include "scenes/main/Guide.h"

#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Accessible.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"
#include "systems/guide/FirstSteps.h"
#include "systems/guide/NextStep.h"
#include "systems/guide/SchoolSchedule.h"

namespace larivex {

namespace {

// One hint's card and its heading; its words follow.
Object& HintCard(Object& hints, const std::string& name, const std::string& style,
                 const MainSceneContent& content) {
  Object& card = MakePanel(hints, name, "hint-card " + style);
  TitledRegion(card, Label(card, "Title", content.hintTitle, "hint-title"), 2);
  card.SetActive(false);
  return card;
}

// After its words, the button that dismisses the hint; the hints show in the order they
// are added.
void AddHint(Object& card, const MainSceneContent& content, FirstSteps& steps) {
  Button& ok = TextButton(card, "OkeButton", content.hintOkLabel, "hint-ok");
  Ref<FirstSteps> stepsRef(steps);
  ok.onClick.AddSceneListener(card, [stepsRef] {
    if (stepsRef) stepsRef->Dismiss();
  });
  steps.hints.push_back(&card);
}

}  // namespace

void BuildGuide(Object& canvas, Object& talk, const MainSceneContent& content, DayEvents& events) {
  // Always there, so a screen reader hears each hint that appears inside it.
  Object& hints = canvas.CreateChild("FirstSteps");
  hints.AddComponent<Accessible>().live = true;
  FirstSteps& steps = hints.AddComponent<FirstSteps>();
  steps.waitWhileShown = &talk;
  steps.events = &events;

  // The page shows the words for the hands the device has: the joystick on a touch screen,
  // the keys elsewhere.
  Object& walk = HintCard(hints, "WalkHint", "hint-walk", content);
  Label(walk, "Text", content.hintWalkText, "hint-text hint-touch");
  Label(walk, "KeysText", content.hintWalkKeysText, "hint-text hint-keys");
  AddHint(walk, content, steps);
  Object& places = HintCard(hints, "PlacesHint", "hint-places", content);
  Label(places, "Text", Format(content.hintPlacesText, content.placesMenuLabel), "hint-text");
  AddHint(places, content, steps);
  Object& vitals = HintCard(hints, "VitalsHint", "hint-vitals", content);
  Label(vitals, "Text", content.hintVitalsText, "hint-text");
  AddHint(vitals, content, steps);
}

void BuildNextStep(const Engine& engine, Object& canvas, GameTimeController& clock, Object& talk,
                   const MainSceneContent& content, const BuiltPlaces& places) {
  Object* clockPanel = nullptr;
  for (const auto& child : canvas.children()) {
    if (child->name() == "Clock") clockPanel = child.get();
  }
  if (clockPanel == nullptr || content.schedule.empty()) return;
  const SchoolSchedule* schedule =
      FindListed<SchoolSchedule>(engine, MainSceneContent::kPath, content.schedule, "schedule");
  if (schedule == nullptr) return;
  NextStep& next = clockPanel->AddComponent<NextStep>();
  next.clock = &clock;
  next.waitWhileShown = &talk;
  next.schedule = schedule;
  std::string names;
  for (const PlaceData* place : places.places) {
    next.placeTitles[place->placeName] = place->title;
    names += (names.empty() ? "" : ", ") + place->placeName;
  }
  // A place left out of the day, or a typo, would send the student nowhere.
  for (std::size_t i = 0; i < schedule->periods.size(); ++i) {
    const SchoolPeriod& period = schedule->periods[i];
    if (next.placeTitles.count(period.place) != 0) continue;
    Log::Error("MainScene: " + schedule->path() + ": periods[" + std::to_string(i) + "].place: '" +
               period.place + "' is no place of the day (" +
               (names.empty() ? "it has none" : "they are " + names) +
               "); the period shows without its place");
  }
  next.line = &Label(*clockPanel, "NextStep", "", "clock-next-step");
  next.line->object().SetActive(false);
}

}  // namespace larivex
