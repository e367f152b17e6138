// The day stands for each of its reasons (the student's pause, an open talk or quiz, a playing
// lesson, the day's end) and runs on once the reason is gone: the clock, the heart rate, what
// moving does to the body and the student's walking; what the scene had stopped itself stays
// stopped; and the pause button's face.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/Player/HeartRateUI.h"
#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/character/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/InputState.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEnd.h"
#include "systems/day/DayPause.h"

namespace larivex {
namespace {

constexpr float kDt = 0.25f;  // exact in binary: a standing clock reads exactly the same
constexpr const char* kLesson = "videos/gula-darah.mp4";

class DayPauseTest : public ::testing::Test {
 protected:
  DayPauseTest() {
    QuestTrigger::Instance = nullptr;
    HeadlessMedia::ClearLengths();
    HeadlessMedia::SetLength(kLesson, 100.0);
    Engine::Batch batch(engine);
    Object& systems = engine.CreateObject("GameSystems");
    // Ahead of the clock, as the scene has it.
    pause = &systems.AddComponent<DayPause>();
    clock = &systems.AddComponent<GameTimeController>();
    clock->dayDuration = 240.0f;
    dayEnd = &systems.AddComponent<DayEnd>();
    dayEnd->clock = clock;
    dayEnd->endHour = 5;  // a whole day: this one never ends by its hour

    Object& player = engine.CreateObject("Player");
    body = &player.AddComponent<CharacterBody>();
    input = &player.AddComponent<CharacterInput>();
    player.AddComponent<Animator>();
    controller = &player.AddComponent<ThirdPersonController>();
    vitals = &player.AddComponent<PlayerVitals>();
    tracker = &player.AddComponent<PlayerActivityTracker>();
    tracker->controller = controller;
    tracker->vitals = vitals;
    dayEnd->input = input;
    dayEnd->tracker = tracker;

    Object& panel = engine.CreateObject("HeartRate");
    heart = &panel.AddComponent<HeartRateUI>();
    heart->player = vitals;
    heart->controller = controller;
    heart->heartIcon = &panel.CreateChild("Icon").AddComponent<Image>();
    heart->heartRateText = &panel.CreateChild("Text").AddComponent<Text>();

    talk = &engine.CreateObject("Talk");
    talk->SetActive(false);
    video = &engine.CreateObject("Video").AddComponent<VideoPlayer>();
    video->url = kLesson;
    button = &engine.CreateObject("PauseButton").AddComponent<Text>();

    pause->clock = clock;
    pause->tracker = tracker;
    pause->heart = heart;
    pause->input = input;
    pause->dayEnd = dayEnd;
    pause->readings.emplace_back(*talk);
    pause->videos.emplace_back(*video);
    pause->buttonText = button;
    InputState::Current().ReleaseAll();
    video->Prepare();
    for (int i = 0; i < 10 && !video->isPrepared(); ++i) Frames(1);
  }
  ~DayPauseTest() override {
    InputState::Current().ReleaseAll();
    HeadlessMedia::ClearLengths();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kDt);
  }
  // Whether the clock, the heart, the body and the student stood still over a few frames, the
  // student holding the key to walk all along.
  bool StoodStill() {
    const float time = clock->currentTime01;
    const float bpm = heart->bpm();
    const float stamina = vitals->stamina;
    const Vec3 at = body->position;
    InputState::Current().forward = true;
    Frames(4);
    InputState::Current().ReleaseAll();
    return clock->currentTime01 == time && heart->bpm() == bpm && vitals->stamina == stamina &&
           body->position.z == at.z && !input->followInputState;
  }
  bool RanOn() {
    const float time = clock->currentTime01;
    const float bpm = heart->bpm();
    const float stamina = vitals->stamina;
    Frames(4);
    return clock->currentTime01 > time && heart->bpm() != bpm && vitals->stamina > stamina &&
           input->followInputState && clock->enabled() && tracker->enabled() && heart->enabled();
  }

  CaptureLogSink log;
  HeadlessPlatform platform;
  Engine engine;
  DayPause* pause = nullptr;
  GameTimeController* clock = nullptr;
  DayEnd* dayEnd = nullptr;
  CharacterBody* body = nullptr;
  CharacterInput* input = nullptr;
  ThirdPersonController* controller = nullptr;
  PlayerVitals* vitals = nullptr;
  PlayerActivityTracker* tracker = nullptr;
  HeartRateUI* heart = nullptr;
  Object* talk = nullptr;
  VideoPlayer* video = nullptr;
  Text* button = nullptr;
};

TEST_F(DayPauseTest, EachReasonHoldsTheDayUntilItIsGone) {
  struct Reason {
    const char* name;
    std::function<void()> begin;
    std::function<void()> end;
  } const reasons[] = {
      {"the student's pause", [this] { pause->TogglePause(); }, [this] { pause->TogglePause(); }},
      {"a talk or quiz open", [this] { talk->SetActive(true); },
       [this] { talk->SetActive(false); }},
      {"a lesson playing", [this] { video->Play(); }, [this] { video->Pause(); }},
  };
  for (const Reason& reason : reasons) {
    // Stamina below its top, so rest has some to give back; the heart away from its target.
    vitals->stamina = 50.0f;
    vitals->bloodSugar = 150.0f;
    Frames(1);
    ASSERT_FALSE(pause->standing()) << reason.name;
    reason.begin();
    EXPECT_TRUE(StoodStill()) << reason.name;
    EXPECT_TRUE(pause->standing()) << reason.name;
    EXPECT_FALSE(clock->enabled() || tracker->enabled() || heart->enabled()) << reason.name;
    reason.end();
    EXPECT_TRUE(RanOn()) << reason.name;
    EXPECT_FALSE(pause->standing()) << reason.name;
  }
}

TEST_F(DayPauseTest, TheDayStandsWhileAnyReasonLasts) {
  pause->TogglePause();
  talk->SetActive(true);
  Frames(1);
  pause->TogglePause();
  EXPECT_TRUE(StoodStill()) << "the talk is still open";
  talk->SetActive(false);
  EXPECT_TRUE(RanOn());
}

TEST_F(DayPauseTest, AnEndedDayStandsForGoodAndKeepsWhatItsEndStopped) {
  Frames(1);
  talk->SetActive(true);
  Frames(1);
  dayEnd->EndDay();
  talk->SetActive(false);
  vitals->bloodSugar = 150.0f;
  EXPECT_TRUE(StoodStill());
  EXPECT_TRUE(pause->standing());
  // Disabled, the pause lets go of what it held, and the day's end keeps what it stopped.
  pause->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(heart->enabled());
  EXPECT_FALSE(clock->enabled());
  EXPECT_FALSE(tracker->enabled());
  EXPECT_FALSE(input->followInputState);
}

TEST_F(DayPauseTest, WhatTheSceneHadStoppedStaysStopped) {
  tracker->SetEnabled(false);
  input->followInputState = false;  // a test or a joystick writes the input itself
  Frames(1);
  pause->TogglePause();
  Frames(2);
  EXPECT_FALSE(clock->enabled());
  pause->TogglePause();
  Frames(2);
  EXPECT_TRUE(clock->enabled());
  EXPECT_TRUE(heart->enabled());
  EXPECT_FALSE(tracker->enabled());
  EXPECT_FALSE(input->followInputState);
}

TEST_F(DayPauseTest, TheButtonSaysWhatAPressWouldDo) {
  Accessible& name = button->object().AddComponent<Accessible>();
  pause->buttonName = &name;
  pause->pauseLabel = "Jeda";
  pause->resumeLabel = "Lanjut";
  Frames(1);
  EXPECT_EQ(button->text(), "Jeda");
  struct Case {
    std::string pauseIcon, resumeIcon;
    std::string face, faceWhilePaused, name, nameWhilePaused;
  };
  // Without icons the label is the face and the face the name; with them the label is the name.
  for (const Case& c :
       {Case{"", "", "Jeda", "Lanjut", "", ""}, Case{"II", "|>", "II", "|>", "Jeda", "Lanjut"}}) {
    SCOPED_TRACE(c.pauseIcon);
    pause->pauseIcon = c.pauseIcon;
    pause->resumeIcon = c.resumeIcon;
    pause->TogglePause();
    EXPECT_TRUE(pause->paused());
    EXPECT_EQ(button->text(), c.faceWhilePaused);
    EXPECT_EQ(name.label, c.nameWhilePaused);
    pause->TogglePause();
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(button->text(), c.face);
    EXPECT_EQ(name.label, c.name);
  }
}

}  // namespace
}  // namespace larivex
