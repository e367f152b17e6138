// The header's texts from the player record, and its log lines when there is none; the clock
// panel's texts from the day clock, and its one report when it has none.
#include <gtest/gtest.h>

#include "Scripts/PlayerHUD.h"
#include "Scripts/PlayerManager.h"
#include "Scripts/Time/UITimeDisplay.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

// Each test gets a fresh engine with one HUD object, whose three child texts are wired to the
// PlayerHUD, and no player manager yet. A test changes the manager's record, runs a frame and
// reads the texts back; nothing here asks the HUD to update directly.
class PlayerHUDTest : public ::testing::Test {
 protected:
  PlayerHUDTest() {
    // The instance is static and outlives a test, so it is cleared before the HUD exists; a
    // manager left over from an earlier test would spoil the case where none is present.
    PlayerManager::Instance = nullptr;
    Engine::Batch batch(engine);
    Object& header = engine.CreateObject("HUD");
    hud = &header.AddComponent<PlayerHUD>();
    name = &header.CreateChild("Name").AddComponent<Text>();
    calories = &header.CreateChild("Calories").AddComponent<Text>();
    time = &header.CreateChild("Time").AddComponent<Text>();
    // A known text that the HUD did not write, so a test can tell a skipped update from an
    // overwritten text.
    name->SetText("scene text");
    hud->nameText = name;
    hud->calorieText = calories;
    hud->timeText = time;
  }
  // Adds a manager without calling InitPlayer, so it has no player record until the test makes
  // one.
  PlayerManager& AddManager() {
    return engine.CreateObject("PlayerManager").AddComponent<PlayerManager>();
  }

  // Declared ahead of the engine, so it is built first and destroyed last and is there for
  // whatever the engine logs in between.
  CaptureLogSink log;
  Engine engine;
  PlayerHUD* hud = nullptr;
  Text* name = nullptr;
  Text* calories = nullptr;
  Text* time = nullptr;
};

TEST_F(PlayerHUDTest, ReportsAMissingManagerOrRecordEveryFrame) {
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  // One line for each of the two frames: the report repeats for as long as the manager is missing.
  EXPECT_EQ(log.Count("PlayerManager NULL"), 2);
  AddManager();
  engine.RunFrame(0.1f);
  EXPECT_EQ(log.Count("PlayerData NULL"), 1);
  EXPECT_EQ(name->text(), "scene text");
}

TEST_F(PlayerHUDTest, WritesNameCaloriesAndTime) {
  struct Case {
    float calories;
    float minutes;
    const char* calorieText;
    const char* timeText;
  } const cases[] = {
      {0.0f, 480.0f, "Kalori: 0 kcal", "Waktu: 480:00"},
      {2.5f, 90.25f, "Kalori: 2 kcal", "Waktu: 90:15"},
      {3.5f, 5.5f, "Kalori: 4 kcal", "Waktu: 05:30"},
      {3.5f, 5.75f, "Kalori: 4 kcal", "Waktu: 05:45"},  // the minutes alone
      {512.6f, 0.0f, "Kalori: 513 kcal", "Waktu: 00:00"},
      {-2.5f, 2.999f, "Kalori: -2 kcal", "Waktu: 02:59"},
      {-3.5f, 1000.0f, "Kalori: -4 kcal", "Waktu: 1000:00"},
  };
  PlayerManager& manager = AddManager();
  manager.InitPlayer("Ana", 480.0f);
  for (const Case& c : cases) {
    manager.playerData->totalCalories = c.calories;
    manager.playerData->remainingTime = c.minutes;
    engine.RunFrame(0.1f);
    EXPECT_EQ(name->text(), "Nama: Ana");
    EXPECT_EQ(calories->text(), c.calorieText);
    EXPECT_EQ(time->text(), c.timeText);
  }
  manager.InitPlayer("", 1.0f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(name->text(), "Nama: ");
}

// {0} takes the whole minutes, cut and not rounded, so 2.999 shows 2 and half a minute shows 0.
TEST_F(PlayerHUDTest, WritesTheMinutesLeftInTheScenesFormat) {
  hud->timeFormat = "⏳ Sisa {0} menit kegiatan";
  struct Case {
    float minutes;
    const char* timeText;
  } const cases[] = {
      {480.0f, "⏳ Sisa 480 menit kegiatan"},
      {90.25f, "⏳ Sisa 90 menit kegiatan"},  // the seconds have no place: left out
      {2.999f, "⏳ Sisa 2 menit kegiatan"},
      {0.5f, "⏳ Sisa 0 menit kegiatan"},
      {0.0f, "⏳ Sisa 0 menit kegiatan"},
  };
  PlayerManager& manager = AddManager();
  manager.InitPlayer("Ana", 480.0f);
  for (const Case& c : cases) {
    manager.playerData->remainingTime = c.minutes;
    engine.RunFrame(0.1f);
    EXPECT_EQ(time->text(), c.timeText);
  }
  // A format set while the day runs shows in the next frame, though the time stands still.
  hud->timeFormat = "{0} menit {1} detik";
  engine.RunFrame(0.1f);
  // {1} is the seconds without a leading zero, unlike the fixture's untouched format, which pads
  // to 00:00.
  EXPECT_EQ(time->text(), "0 menit 0 detik");
  manager.playerData->remainingTime = 12.75f;
  engine.RunFrame(0.1f);
  EXPECT_EQ(time->text(), "12 menit 45 detik");
}

TEST(UITimeDisplayTest, ShowsDayPhaseProgressAndClock) {
  Engine engine;
  Object& panel = engine.CreateObject("Clock");
  GameTimeController& clock = panel.AddComponent<GameTimeController>();
  UITimeDisplay& display = panel.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayText = &panel.CreateChild("Day").AddComponent<Text>();
  display.phaseText = &panel.CreateChild("Phase").AddComponent<Text>();
  display.timeProgressBar = &panel.CreateChild("Bar").AddComponent<Slider>();
  display.clockText = &panel.CreateChild("Time").AddComponent<Text>();

  // A frame of zero seconds lets the display write its texts without moving the clock: fraction 0
  // of the day is 06:00.
  engine.RunFrame(0.0f);
  EXPECT_EQ(display.dayText->text(), "Day 1");
  EXPECT_EQ(display.phaseText->text(), "Morning");
  EXPECT_EQ(display.timeProgressBar->value(), 0.0f);
  EXPECT_EQ(display.clockText->text(), "06:00");
  clock.currentTime01 = 0.9999f;
  // 300 seconds are half a day, far past the 0.0001 left of day 1, yet the bar reads 0: the new
  // day starts at its beginning and the surplus is dropped.
  engine.RunFrame(300.0f);
  EXPECT_EQ(display.dayText->text(), "Day 2");
  EXPECT_EQ(display.timeProgressBar->value(), 0.0f);
  // A day lasts 600 seconds, so 525 of them make 0.875 of it; 0.875 * 24 = 21 hours after 06:00 is
  // 03:00, in the last quarter, Night.
  engine.RunFrame(525.0f);
  EXPECT_EQ(display.phaseText->text(), "Night");
  EXPECT_EQ(display.clockText->text(), "03:00");
  EXPECT_FLOAT_EQ(display.timeProgressBar->value(), 0.875f);
  engine.RunFrame(0.5f);  // a game minute and a bit: the minutes alone move
  EXPECT_EQ(display.clockText->text(), "03:01");
}

TEST(UITimeDisplayTest, WritesTheScenesWordsForTheDayAndEachPhase) {
  Engine engine;
  Object& panel = engine.CreateObject("Clock");
  GameTimeController& clock = panel.AddComponent<GameTimeController>();
  UITimeDisplay& display = panel.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayText = &panel.CreateChild("Day").AddComponent<Text>();
  display.phaseText = &panel.CreateChild("Phase").AddComponent<Text>();
  display.timeProgressBar = &panel.CreateChild("Bar").AddComponent<Slider>();
  display.clockText = &panel.CreateChild("Time").AddComponent<Text>();
  display.dayFormat = "Hari {0}";
  display.morningName = "Pagi";
  display.afternoonName = "Siang";
  display.eveningName = "Sore";
  display.nightName = "Malam";
  struct Case {
    float time01;
    const char* phase;
  } const cases[] = {
      {0.0f, "Pagi"}, {0.25f, "Siang"}, {0.5f, "Sore"}, {0.75f, "Malam"}, {0.2f, "Pagi"}};
  // Each phase begins exactly on its quarter, so 0.25 is already the second one. The last row
  // steps back to 0.2, which changes the phase but not the day number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time01);
    clock.currentTime01 = c.time01;
    engine.RunFrame(0.0f);
    EXPECT_EQ(display.dayText->text(), "Hari 1");
    EXPECT_EQ(display.phaseText->text(), c.phase);
  }
  // Words set while the day runs show in the next frame, not the next day or phase.
  display.dayFormat = "Hari ke-{0}";
  display.morningName = "Pagi hari";
  engine.RunFrame(0.0f);
  EXPECT_EQ(display.dayText->text(), "Hari ke-1");
  EXPECT_EQ(display.phaseText->text(), "Pagi hari");
}

TEST(UITimeDisplayTest, WithoutItsClockReportsOnceAndLeavesThePanel) {
  CaptureLogSink log;
  Engine engine;
  Object& panel = engine.CreateObject("Clock");
  UITimeDisplay& display = panel.AddComponent<UITimeDisplay>();
  Text& day = panel.CreateChild("Day").AddComponent<Text>();
  day.SetText("Day 1");
  display.dayText = &day;
  display.phaseText = &panel.CreateChild("Phase").AddComponent<Text>();
  display.timeProgressBar = &panel.CreateChild("Bar").AddComponent<Slider>();
  display.clockText = &panel.CreateChild("Time").AddComponent<Text>();
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.2f);
  // Stops the test here if the count is off, since the checks below index the first entry. Three
  // frames gave one entry, unlike the HUD's missing manager, which is reported each frame.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[0].line,
            "UITimeDisplay on Clock: needs 'timeController' set in the scene; until then the "
            "clock panel shows nothing");
  EXPECT_EQ(day.text(), "Day 1");
}

}  // namespace
}  // namespace larivex
