// The activity card's start in the day: the record and the burn quests each hear of it once,
// in that order, then the day announces it at its start time; then the clock moves on by the
// activity's minutes, enters the next phase with its effects, and never runs past the day's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/PlayerManager.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/StudentActivityCardUI.h"
#include "Scripts/Time/GameTimeController.h"
#include "Scripts/Time/TimeVitalsEffects.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEvents.h"
#include "systems/places/ActivityStartControl.h"

namespace larivex {
namespace {

constexpr float kMinute01 = 1.0f / (24.0f * 60.0f);  // one game minute, as a share of the day

// Wires the card, clock, quests, vitals and day events together by hand in an engine of its own.
// The tests call StartDayAt, then StartActivity, then run a frame where they need the phase
// announced.
class ActivityStartControlTest : public ::testing::Test {
 protected:
  ActivityStartControlTest() {
    // The Instance pointers are static and outlive a test, so they are cleared before this
    // engine's components are created.
    PlayerManager::Instance = nullptr;
    QuestManager::Instance = nullptr;
    QuestTrigger::Instance = nullptr;
    burnQuest.questTitle = "Bakar";
    burnQuest.goalType = QuestGoalType::BurnCalories;
    burnQuest.targetValue = 200.0f;
    activity.activityName = "Jalan ke kelas";
    activity.calorieBurn = 50.0f;
    activity.timeCost = 30.0f;

    // Lives to the end of the constructor, so the objects are created and their fields wired
    // within its scope.
    Engine::Batch batch(engine);
    Object& systems = engine.CreateObject("GameSystems");
    players = &systems.AddComponent<PlayerManager>();
    clock = &systems.AddComponent<GameTimeController>();
    quests = &systems.AddComponent<QuestManager>();
    systems.AddComponent<QuestTrigger>();
    events = &systems.AddComponent<DayEvents>();
    vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    TimeVitalsEffects& effects = systems.AddComponent<TimeVitalsEffects>();
    effects.time = clock;
    effects.vitals = vitals;
    quests->vitals = vitals;
    quests->AddQuest(&burnQuest);

    Object& cardObject = engine.CreateObject("Card");
    card = &cardObject.AddComponent<StudentActivityCardUI>();
    card->activityNameText = &cardObject.CreateChild("Name").AddComponent<Text>();
    card->effectText = &cardObject.CreateChild("Effect").AddComponent<Text>();
    card->descriptionText = &cardObject.CreateChild("Description").AddComponent<Text>();
    control = &cardObject.AddComponent<ActivityStartControl>();
    control->card = card;
    control->clock = clock;
    control->events = events;
  }

  // The day at time01, its phase already announced, with the record freshly started.
  void StartDayAt(float time01) {
    clock->currentTime01 = time01;
    // The record starts with 480 minutes; an activity of 30 leaves 450.
    players->InitPlayer("Ana", 480.0f);
    card->Setup(&activity);
    // A frame of no length announces the phase of the new time without moving the clock. The
    // vitals are set only afterwards, which wipes out that phase's effect, so a later change comes
    // from the activity. The log is cleared last for the same reason.
    engine.RunFrame(0.0f);
    vitals->stamina = 80.0f;
    vitals->bloodSugar = 100.0f;
    log.Clear();
  }
  // burnQuest is the only quest added, so it is the first active one.
  float burned() const { return quests->activeQuests[0]->currentProgress; }

  // Declared before the engine and so destroyed after it.
  CaptureLogSink log;
  Engine engine;
  QuestData burnQuest;
  StudentActivityData activity;
  // The components belong to objects of the engine; these pointers only refer to them.
  PlayerManager* players = nullptr;
  GameTimeController* clock = nullptr;
  QuestManager* quests = nullptr;
  DayEvents* events = nullptr;
  PlayerVitals* vitals = nullptr;
  StudentActivityCardUI* card = nullptr;
  ActivityStartControl* control = nullptr;
};

// Phases begin at 0.25, 0.5 and 0.75 of the day. Starting ten minutes before 0.5, 30 minutes end
// 20 past it, and entering the evening takes stamina from 80 to 75. Entering the night costs 10
// and adds 5 to blood sugar. From 0.99, 30 minutes would reach about 1.011, so the clock stops at
// one minute before 1; the vitals stay as they were because the night had already begun. A start
// later than that stop is left alone, not pulled back.
TEST_F(ActivityStartControlTest, TheClockMovesOnByTheMinutesAndEntersTheNextPhaseWithItsEffect) {
  struct Case {
    const char* what;
    float from01;
    float minutes;
    float to01;
    DayPhase phase;
    float stamina;
    float bloodSugar;
  } const cases[] = {
      {"within the morning", 0.1f, 30.0f, 0.1f + 30.0f * kMinute01, DayPhase::Morning, 80, 100},
      {"a quarter of an hour", 0.1f, 15.0f, 0.1f + 15.0f * kMinute01, DayPhase::Morning, 80, 100},
      {"into the afternoon", 0.25f - kMinute01, 30.0f, 0.25f + 29.0f * kMinute01,
       DayPhase::Afternoon, 80, 100},
      {"into the evening", 0.5f - 10.0f * kMinute01, 30.0f, 0.5f + 20.0f * kMinute01,
       DayPhase::Evening, 75, 100},
      {"into the night", 0.75f - 5.0f * kMinute01, 45.0f, 0.75f + 40.0f * kMinute01,
       DayPhase::Night, 70, 105},
      {"past the day's end: a minute short of it", 0.99f, 30.0f, 1.0f - kMinute01, DayPhase::Night,
       80, 100},
      {"in the day's last minute: stays", 1.0f - 0.5f * kMinute01, 30.0f, 1.0f - 0.5f * kMinute01,
       DayPhase::Night, 80, 100},
      {"no time", 0.3f, 0.0f, 0.3f, DayPhase::Afternoon, 80, 100},
      {"negative time never runs back", 0.3f, -30.0f, 0.3f, DayPhase::Afternoon, 80, 100},
  };
  // One fixture serves all the cases, so StartDayAt has to reset clock, record and vitals each
  // time. The quest's progress adds up across them and is not checked here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    activity.timeCost = c.minutes;
    StartDayAt(c.from01);
    control->StartActivity();
    // The clock has moved as soon as StartActivity returns; the phase and its effects are checked
    // only after the next frame.
    EXPECT_FLOAT_EQ(clock->currentTime01, c.to01);
    engine.RunFrame(0.0f);
    EXPECT_EQ(clock->phase(), c.phase);
    EXPECT_EQ(clock->currentDay, 1);
    EXPECT_FLOAT_EQ(vitals->stamina, c.stamina);
    EXPECT_FLOAT_EQ(vitals->bloodSugar, c.bloodSugar);
  }
}

// Stopped a minute short, a frame of the day's own time still ends in the night it entered.
TEST_F(ActivityStartControlTest, AJumpToTheDaysEndStillAnnouncesTheNight) {
  StartDayAt(0.74f);
  // Ten hours from 0.74 would reach about 1.157, well past the end. The start lies in the evening,
  // whose effect StartDayAt has wiped, so 70 and 105 below are the night's effect applied once.
  activity.timeCost = 600.0f;
  control->StartActivity();
  engine.RunFrame(0.1f);
  EXPECT_EQ(clock->currentDay, 1);
  EXPECT_EQ(clock->phase(), DayPhase::Night);
  EXPECT_FLOAT_EQ(vitals->stamina, 70.0f);
  EXPECT_FLOAT_EQ(vitals->bloodSugar, 105.0f);
}

TEST_F(ActivityStartControlTest,
       TheDayHearsOfTheActivityAfterTheRecordAndTheQuestsBeforeTheClockMoves) {
  StartDayAt(0.1f);
  // A snapshot taken inside the handler, which is what makes the order visible: 450 minutes left
  // and 50 kcal burned show that the record and the quest came first, and 0.1 shows that the clock
  // had not moved yet.
  struct Heard {
    const StudentActivityData* activity;
    float remainingTime, burned, time01;
  };
  std::vector<Heard> heard;
  events->OnActivityStarted.Subscribe([&](const StudentActivityData& started) {
    heard.push_back({&started, players->playerData->remainingTime, burned(), clock->currentTime01});
  });
  control->StartActivity();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].activity, &activity);
  EXPECT_FLOAT_EQ(heard[0].remainingTime, 450.0f);
  EXPECT_FLOAT_EQ(heard[0].burned, 50.0f);
  EXPECT_FLOAT_EQ(heard[0].time01, 0.1f);
  const std::vector<std::string> expected = {
      "[Activity Log] Jalan ke kelas | -50 kcal | -30 menit", "Klik activity: Jalan ke kelas",
      "PlayerManager: GameSystems (PlayerManager)", "QuestManager: BurnCalories +50",
      "Quest [Bakar] Progress: 50/200"};
  // The whole log is compared, so an extra, missing or reordered line fails as well.
  EXPECT_EQ(log.Lines(), expected);

  // Each start counts again.
  control->StartActivity();
  // The handler is still subscribed, so the second start adds to the same list, and 60 minutes
  // have passed since 0.1.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FLOAT_EQ(burned(), 100.0f);
  EXPECT_FLOAT_EQ(clock->currentTime01, 0.1f + 60.0f * kMinute01);
}

TEST_F(ActivityStartControlTest, WithoutAPlayerManagerNothingHappensButTheCardsError) {
  StartDayAt(0.1f);
  int heard = 0;
  events->OnActivityStarted.Subscribe([&](const StudentActivityData&) { ++heard; });
  // Cleared only after StartDayAt, which starts the record through the component itself. The
  // component still exists; the card just no longer finds it through Instance.
  PlayerManager::Instance = nullptr;
  control->StartActivity();
  EXPECT_EQ(heard, 0);
  EXPECT_FLOAT_EQ(burned(), 0.0f);
  EXPECT_FLOAT_EQ(clock->currentTime01, 0.1f);
  // Being the only line, it also shows that neither the activity nor the quest was logged.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"PlayerManager belum ada di scene!"});
}

}  // namespace
}  // namespace larivex
