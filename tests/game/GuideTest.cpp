// What guides a new student: the step of the day's schedule the clock has passed, whatever order
// the schedule is written in, a schedule time outside the clock refused by the content check,
// and the first day's hints starting where the saved count says, a damaged count from the first.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "systems/guide/FirstSteps.h"
#include "systems/guide/NextStep.h"

namespace larivex {
namespace {

TEST(NextStepTest, TheLatestTimePassedGivesTheStep) {
  NextStep step;
  step.schedule = {{12, 30, "lunch"}, {6, 0, "breakfast"}, {7, 0, "school"}};
  const struct {
    int minuteOfDay;
    const char* text;
  } cases[] = {{0, ""},
               {5 * 60 + 59, ""},
               {6 * 60, "breakfast"},
               {6 * 60 + 59, "breakfast"},
               {7 * 60, "school"},
               {12 * 60 + 29, "school"},
               {12 * 60 + 30, "lunch"},
               {23 * 60 + 59, "lunch"}};
  for (const auto& c : cases) EXPECT_EQ(step.StepAt(c.minuteOfDay), c.text) << c.minuteOfDay;
}

TEST(NextStepTest, AScheduleTimeOffTheClockIsRefused) {
  const struct {
    const char* time;
    bool refused;
  } cases[] = {{R"("hour": 0, "minute": 0)", false},
               {R"("hour": 23, "minute": 59)", false},
               {R"("hour": 24)", true},
               {R"("hour": -1)", true},
               {R"("hour": 7, "minute": 60)", true},
               {R"("hour": 7, "minute": -1)", true}};
  RegisterAllRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    ContentLibrary library;
    library.LoadTexts(
        {{"scenes/main.json", std::string(R"({"kind": "Larivex/Scene/Main", "nextSteps": [{)") +
                                  c.time + R"(, "text": "x"}]})"}});
    ASSERT_EQ(library.errors().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(library.errors()[0].ToString(),
                "scenes/main.json:1: nextSteps: a time must be from 0:00 to 23:59");
    }
  }
}

TEST(FirstStepsTest, TheHintsStartAtTheSavedCount) {
  const struct {
    int saved;
    int first;  // the hint shown first; -1: none
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {7, -1}, {-4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    HeadlessPlatform platform;
    PreferenceStore::Current().SetInt("FIRST_STEPS_SEEN", c.saved);
    Engine engine;
    FirstSteps* steps = nullptr;
    {
      Engine::Batch batch(engine);
      Object& hints = engine.CreateObject("Hints");
      steps = &hints.AddComponent<FirstSteps>();
      for (const char* name : {"A", "B", "C"}) steps->hints.push_back(&hints.CreateChild(name));
    }
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(steps->showing(), c.first);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps->hints[i]->activeSelf(), i == c.first) << i;
  }
}

}  // namespace
}  // namespace larivex
