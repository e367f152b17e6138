// The library's lesson as the student comes and goes: a lesson left playing stands where it
// was, the toast says where, and the return plays it on from there; what else is left stays as
// it was and is not told. The panel carries its watching class while the lesson is under way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/VideoPlayerController.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "systems/day/QuestToast.h"
#include "systems/learning/LessonBookmark.h"

namespace larivex {
namespace {

constexpr float kDt = 0.25f;  // exact in binary, so times compare exactly
constexpr const char* kLesson = "videos/gula-darah.mp4";
constexpr double kLength = 37.0;

// The library's panel with its lesson and controls, the toast, and the bookmark beside them.
struct Library {
  Library() {
    HeadlessMedia::ClearLengths();
    HeadlessMedia::SetLength(kLesson, kLength);
    Engine::Batch batch(engine);
    panel = &engine.CreateObject("LibraryPanel");
    panel->SetStyleClass("lx-panel place-panel");
    video = &panel->CreateChild("Video").AddComponent<VideoPlayer>();
    video->url = kLesson;
    Object& controlsObject = panel->CreateChild("Controls");
    controls = &controlsObject.AddComponent<VideoPlayerController>();
    controls->videoPlayer = video;
    play = &controlsObject.CreateChild("Play");
    pause = &controlsObject.CreateChild("Pause");
    controls->playObject = play;
    controls->pauseObject = pause;
    controls->progressSlider = &controlsObject.CreateChild("Bar").AddComponent<Slider>();
    controls->currentTimeText = &controlsObject.CreateChild("Current").AddComponent<Text>();
    controls->durationText = &controlsObject.CreateChild("Duration").AddComponent<Text>();

    Object& news = engine.CreateObject("News");
    toast = &news.AddComponent<QuestToast>();
    toastPanel = &news.CreateChild("Toast");
    toastText = &toastPanel->CreateChild("Text").AddComponent<Text>();
    toast->toast = toastPanel;
    toast->toastText = toastText;

    bookmark = &engine.CreateObject("Keeper").AddComponent<LessonBookmark>();
    bookmark->panel = panel;
    bookmark->videoPlayer = video;
    bookmark->controls = controls;
    bookmark->toast = toast;
  }
  ~Library() { HeadlessMedia::ClearLengths(); }

  void Seconds(float seconds) {
    for (float run = 0.0f; run < seconds; run += kDt) engine.RunFrame(kDt);
  }
  void Start() {
    Seconds(2 * kDt);
    ASSERT_TRUE(video->isPrepared());
  }
  // The toast, ahead of the bookmark in a frame, shows what it was told in the next.
  void Leave() {
    panel->SetActive(false);
    Seconds(2 * kDt);
  }
  void Return() {
    panel->SetActive(true);
    Seconds(kDt);
  }
  // What the toast shows; empty when it is down.
  std::string Told() const { return toastPanel->activeSelf() ? toastText->text() : ""; }
  bool Watching() const { return panel->styleClass().find("lesson-watching") != std::string::npos; }

  HeadlessPlatform platform;
  Engine engine;
  Object* panel = nullptr;
  VideoPlayer* video = nullptr;
  VideoPlayerController* controls = nullptr;
  Object* play = nullptr;
  Object* pause = nullptr;
  QuestToast* toast = nullptr;
  Object* toastPanel = nullptr;
  Text* toastText = nullptr;
  LessonBookmark* bookmark = nullptr;
};

class LessonBookmarkTest : public ::testing::Test, public Library {};

TEST_F(LessonBookmarkTest, ALessonLeftPlayingWaitsWhereItWasSaysSoAndGoesOnOnReturn) {
  Start();
  controls->Play();
  Seconds(12.0f);
  const double left = video->time();
  ASSERT_DOUBLE_EQ(left, 12.0);
  Leave();
  EXPECT_FALSE(video->isPlaying());
  EXPECT_TRUE(bookmark->waiting());
  EXPECT_DOUBLE_EQ(bookmark->leftAt(), left);
  EXPECT_EQ(Told(), "⏸ Video dijeda di 0:12. Kembali ke perpustakaan untuk melanjutkan.");
  // The play button is what the student finds on coming back.
  EXPECT_TRUE(play->activeSelf());
  EXPECT_FALSE(pause->activeSelf());

  Seconds(30.0f);
  EXPECT_DOUBLE_EQ(video->time(), left);
  Return();
  EXPECT_TRUE(video->isPlaying());
  EXPECT_FALSE(bookmark->waiting());
  EXPECT_FALSE(play->activeSelf());
  EXPECT_TRUE(pause->activeSelf());
  Seconds(2.0f);
  EXPECT_NEAR(video->time(), left + 2.0, 2 * kDt);
  // Once more: each leaving is told with its own time.
  Leave();
  EXPECT_EQ(Told(), "⏸ Video dijeda di 0:14. Kembali ke perpustakaan untuk melanjutkan.");
}

TEST_F(LessonBookmarkTest, TheWordsComeFromTheSceneAndNoToastStillKeepsThePlace) {
  bookmark->pausedText = "Berhenti di {0}";
  HeadlessMedia::SetLength(kLesson, 100.0);
  Start();
  controls->Play();
  video->SetTime(61.5);
  Seconds(kDt);
  Leave();
  EXPECT_EQ(Told(), "Berhenti di 1:01");

  bookmark->toast = nullptr;
  Return();
  Seconds(1.0f);
  Leave();
  EXPECT_TRUE(bookmark->waiting());
  Return();
  EXPECT_TRUE(video->isPlaying());
}

struct QuietLeave {
  const char* what;
  std::function<void(Library&)> before;  // what the student did before leaving
  double timeAfterReturn;
};

// Only a lesson that was playing is told of and played on; anything else stays as it was.
TEST(LessonBookmarkLeave, WhatWasNotPlayingIsLeftQuietlyAndStaysOnReturn) {
  const QuietLeave cases[] = {
      {"never played", [](Library&) {}, 0.0},
      {"paused by the student",
       [](Library& t) {
         t.controls->Play();
         t.Seconds(5.0f);
         t.controls->Pause();
       },
       5.0},
      {"stopped",
       [](Library& t) {
         t.controls->Play();
         t.Seconds(5.0f);
         t.controls->Stop();
       },
       0.0},
      {"played to its end",
       [](Library& t) {
         t.controls->Play();
         t.Seconds(40.0f);
       },
       kLength},
  };
  for (const QuietLeave& c : cases) {
    SCOPED_TRACE(c.what);
    Library t;
    t.Start();
    c.before(t);
    t.Seconds(kDt);  // as in the game, a tap and the next are frames apart
    t.Leave();
    EXPECT_EQ(t.Told(), "");
    EXPECT_FALSE(t.bookmark->waiting());
    t.Seconds(3.0f);
    t.Return();
    t.Seconds(1.0f);
    EXPECT_FALSE(t.video->isPlaying());
    EXPECT_NEAR(t.video->time(), c.timeAfterReturn, 0.3);
    EXPECT_TRUE(t.play->activeSelf());
  }
}

// Under way (playing, or paused part-way) the panel carries the class beside its own; before
// the lesson, after a stop and at its end it does not.
TEST_F(LessonBookmarkTest, ThePanelIsMarkedWhileTheLessonIsUnderWay) {
  Start();
  EXPECT_FALSE(Watching());
  EXPECT_FALSE(bookmark->watching());
  controls->Play();
  Seconds(kDt);
  EXPECT_TRUE(Watching());
  EXPECT_TRUE(bookmark->watching());
  EXPECT_EQ(panel->styleClass(), "lx-panel place-panel lesson-watching");
  Seconds(3.0f);
  controls->Pause();
  Seconds(1.0f);
  EXPECT_TRUE(Watching());
  EXPECT_EQ(panel->styleClass(), "lx-panel place-panel lesson-watching");
  controls->Stop();
  Seconds(kDt);
  EXPECT_FALSE(Watching());
  EXPECT_EQ(panel->styleClass(), "lx-panel place-panel");
  controls->Play();
  Seconds(40.0f);
  EXPECT_FALSE(video->isPlaying());
  EXPECT_FALSE(Watching());
  EXPECT_EQ(panel->styleClass(), "lx-panel place-panel");
}

TEST(LessonBookmarkClock, WholeSecondsAfterTheMinutes) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0.0, "0:00"},  {12.9, "0:12"},   {59.999, "0:59"}, {60.0, "1:00"},
               {61.5, "1:01"}, {725.9, "12:05"}, {-3.0, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(LessonBookmark::Clock(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace larivex
