// The day clock in single precision: phases, wrapping, the clock time and what it announces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Time/GameTimeController.h"
#include "Scripts/Time/TimeVitalsEffects.h"
#include "platform/core/Engine.h"
#include "platform/text/Format.h"

namespace larivex {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // The reference is bound to a component the engine creates, so engine must stay declared above
  // clock: members are initialised in the order of their declaration.
  ClockTest() : clock(engine.CreateObject("Clock").AddComponent<GameTimeController>()) {
    // Both events write into one list, so a test can check their order against each other. The day
    // is read inside the callback, which means currentDay must already be advanced when OnNewDay
    // fires.
    clock.OnNewDay.Subscribe(
        [this] { events.push_back("day " + std::to_string(clock.currentDay)); });
    clock.OnPhaseChanged.Subscribe(
        [this](DayPhase phase) { events.push_back(std::string(EnumName(phase))); });
  }
  Engine engine;
  GameTimeController& clock;
  std::vector<std::string> events;
};

TEST_F(ClockTest, ClockTimeInSinglePrecision) {
  struct Case {
    float time01;
    int startHour;
    int hour;
    int minute;
    const char* text;
  } const cases[] = {
      {0.0f, 6, 6, 0, "06:00"},    {0.1f, 6, 8, 23, "08:23"}, {0.05f, 6, 7, 11, "07:11"},
      {0.25f, 6, 12, 0, "12:00"},  {0.5f, 6, 18, 0, "18:00"}, {0.75f, 6, 0, 0, "00:00"},
      {0.999f, 6, 5, 58, "05:58"}, {0.0f, 0, 0, 0, "00:00"},
  };
  for (const Case& c : cases) {
    clock.currentTime01 = c.time01;
    clock.startHour = c.startHour;
    EXPECT_EQ(clock.GetHour(), c.hour) << c.time01;
    EXPECT_EQ(clock.GetMinute(), c.minute) << c.time01;
    EXPECT_EQ(clock.GetTimeString(), c.text) << c.time01;
  }
}

TEST_F(ClockTest, NegativeStartHourGivesTruncatedRemainder) {
  clock.startHour = -30;
  clock.currentTime01 = 0.0f;
  // C++ integer remainder keeps the sign of the dividend, so -30 % 24 is -6 and not 18.
  EXPECT_EQ(clock.GetHour(), -6);
}

TEST_F(ClockTest, PhaseThresholdsBelongToTheLaterPhase) {
  const std::pair<float, const char*> cases[] = {
      {0.2499f, "Morning"}, {0.25f, "Afternoon"}, {0.5f, "Evening"}, {0.75f, "Night"}};
  for (const auto& [time01, phase] : cases) {
    GameTimeController& fresh = engine.CreateObject("C").AddComponent<GameTimeController>();
    fresh.currentTime01 = time01;
    // A frame of zero seconds lets the new clock work out its phase without moving the time off
    // the threshold under test.
    engine.RunFrame(0.0f);
    EXPECT_EQ(fresh.CurrentPhaseToString(), phase) << time01;
  }
}

TEST_F(ClockTest, DefaultStartAnnouncesNothingAndTheDayLastsTenMinutes) {
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clock.GetTimeString(), "06:00");
  int frames = 1;
  // The frame limit ends the loop if the clock stands still, so the test fails instead of hanging.
  while (events.empty() && frames < 100000) {
    engine.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  // 150 seconds at 60 frames a second, give or take the float sum's drift.
  EXPECT_NEAR(frames, 9000, 5);
  EXPECT_EQ(clock.CurrentPhaseToString(), "Afternoon");
  EXPECT_EQ(clock.GetTimeString(), "12:00");
  while (clock.currentDay == 1 && frames < 100000) {
    engine.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  // The count carries on from the first loop, so it covers the whole day: 600 seconds at 60
  // frames. The loop stops on the frame that changes the day, so "Morning" below must arrive in
  // that same frame.
  EXPECT_NEAR(frames, 36000, 20);
  EXPECT_EQ(events,
            (std::vector<std::string>{"Afternoon", "Evening", "Night", "day 2", "Morning"}));
}

TEST_F(ClockTest, WrapDropsTheRestAndAnnouncesTheDayBeforeTheMorning) {
  clock.currentTime01 = 0.999f;
  engine.RunFrame(0.0f);  // enters Night
  events.clear();
  // 0.9 seconds of a 600-second day is 0.0015, which takes 0.999 to 1.0005. The extra 0.0005 is
  // dropped, so the new day starts at exactly 0.
  engine.RunFrame(0.0015f * 600.0f);
  EXPECT_EQ(clock.currentTime01, 0.0f);
  EXPECT_EQ(clock.currentDay, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"day 2", "Morning"}));
}

TEST_F(ClockTest, TheLastNumberedDayStillBeginsAgainWithoutOverflow) {
  clock.currentDay = 2147483646;
  // The first pass steps up to the largest int; the second must stay there and still announce a
  // new day.
  for (const int expected : {2147483647, 2147483647}) {
    clock.currentTime01 = 0.999f;
    // Puts the clock back into Night after the previous pass ended in Morning, so that Morning is
    // a change of phase again. Clearing the list then removes the "Night" this frame announces.
    engine.RunFrame(0.0f);
    events.clear();
    engine.RunFrame(0.0015f * 600.0f);
    EXPECT_EQ(clock.currentDay, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"day " + std::to_string(expected), "Morning"}));
  }
}

TEST_F(ClockTest, LongFrameAnnouncesOnlyThePhaseItLandsIn) {
  clock.currentTime01 = 0.2f;
  // 0.2 + 0.4 lands at 0.6, inside Evening, so the Afternoon that began at 0.25 is passed over in
  // silence.
  engine.RunFrame(0.4f * 600.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Evening"}));
}

class PhaseEffectsTest : public ::testing::Test {
 protected:
  PhaseEffectsTest() {
    // The batch stays open to the end of the constructor, so the effects get their clock and
    // vitals while it is still open.
    Engine::Batch batch(engine);
    Object& systems = engine.CreateObject("Systems");
    clock = &systems.AddComponent<GameTimeController>();
    vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    effects = &systems.AddComponent<TimeVitalsEffects>();
    effects->time = clock;
    effects->vitals = vitals;
  }
  // Moves the clock into the phase that starts at time01 in one frame.
  void Enter(float time01) {
    clock->currentTime01 = time01;
    // No time passes in this frame, so a change in the vitals comes from the phase and not from
    // the frame's length.
    engine.RunFrame(0.0f);
  }
  Engine engine;
  GameTimeController* clock = nullptr;
  PlayerVitals* vitals = nullptr;
  TimeVitalsEffects* effects = nullptr;
};

TEST_F(PhaseEffectsTest, NightCostsStaminaThenRaisesBloodSugarWithTwoNotifications) {
  // Both values start close to their bounds, so the night's changes are cut off at 0 and 200. The
  // first notification must still show the old blood sugar, 198, which proves the order of the two
  // changes.
  vitals->stamina = 5.0f;
  vitals->bloodSugar = 198.0f;
  std::vector<std::pair<float, float>> seen;
  vitals->OnVitalsChanged.Subscribe(
      [&] { seen.emplace_back(vitals->stamina, vitals->bloodSugar); });
  Enter(0.75f);
  EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{0.0f, 198.0f}, {0.0f, 200.0f}}));
}

TEST_F(PhaseEffectsTest, EachPhaseActsOnce) {
  int notified = 0;
  vitals->OnVitalsChanged.Subscribe([&] { ++notified; });
  Enter(0.25f);
  EXPECT_EQ(notified, 0) << "the afternoon does nothing";
  Enter(0.5f);
  EXPECT_EQ(vitals->stamina, 75.0f);
  engine.RunFrame(0.0f);
  EXPECT_EQ(vitals->stamina, 75.0f) << "staying in a phase does not repeat it";
  // The morning adds 10, so starting from 95 shows that stamina is held at 100.
  vitals->stamina = 95.0f;
  Enter(0.0f);
  EXPECT_EQ(vitals->stamina, 100.0f);
}

TEST_F(PhaseEffectsTest, PhasesAnnouncedWhileDisabledAreLost) {
  Enter(0.5f);  // Evening: 80 - 5
  effects->SetEnabled(false);
  Enter(0.75f);  // Night, while disabled
  effects->SetEnabled(true);
  // Enabling the effects again does not make up for the missed Night: stamina is still the
  // Evening's 75 and blood sugar has not moved.
  EXPECT_EQ(vitals->stamina, 75.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  clock->currentTime01 = 0.9999f;
  // One second is 1/600 of a day, enough to carry 0.9999 past 1. The morning's 10 then takes
  // stamina from 75 to 85, so the effects hear phases again.
  engine.RunFrame(1.0f);  // wraps into the next Morning
  EXPECT_EQ(vitals->stamina, 85.0f);
}

}  // namespace
}  // namespace larivex
