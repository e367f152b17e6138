// The lesson video's controls on the headless media clock: the time read-outs in minutes and
// whole seconds, the bar following playback, seeking only when the bar is let go, pause and
// stop, the end of the video, and a video of no length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Scripts/VideoPlayerController.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

constexpr float kDt = 0.25f;  // exact in binary, so times compare exactly
constexpr const char* kLesson = "videos/gula-darah.mp4";

class VideoPlayerControllerTest : public ::testing::Test {
 protected:
  explicit VideoPlayerControllerTest(double lengthSeconds = 100.0) {
    HeadlessMedia::ClearLengths();
    HeadlessMedia::SetLength(kLesson, lengthSeconds);
    Engine::Batch batch(engine);
    // The controls come before the video, so in a frame the controller reads the position
    // the video had before it moved.
    Object& controls = engine.CreateObject("Controls");
    controller = &controls.AddComponent<VideoPlayerController>();
    play = &controls.CreateChild("Play");
    pause = &controls.CreateChild("Pause");
    bar = &controls.CreateChild("Bar").AddComponent<Slider>();
    current = &controls.CreateChild("Current").AddComponent<Text>();
    duration = &controls.CreateChild("Duration").AddComponent<Text>();
    video = &engine.CreateObject("Video").AddComponent<VideoPlayer>();
    video->url = kLesson;
    current->SetText("--:--");
    duration->SetText("--:--");
    controller->videoPlayer = video;
    controller->playObject = play;
    controller->pauseObject = pause;
    controller->progressSlider = bar;
    controller->currentTimeText = current;
    controller->durationText = duration;
    // As the scene binds the bar's pointer to the controller.
    bar->OnPointerDown.AddSceneListener([this] { controller->OnSliderDown(); });
    bar->OnPointerUp.AddSceneListener([this] { controller->OnSliderUp(); });
  }
  ~VideoPlayerControllerTest() override { HeadlessMedia::ClearLengths(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kDt);
  }
  // Runs until the video has said it is prepared.
  void Prepare() {
    Frames(2);
    ASSERT_TRUE(video->isPrepared());
  }
  bool PlayShown() const { return play->activeSelf(); }
  bool PauseShown() const { return pause->activeSelf(); }

  HeadlessPlatform platform;
  Engine engine;
  VideoPlayerController* controller = nullptr;
  VideoPlayer* video = nullptr;
  Object* play = nullptr;
  Object* pause = nullptr;
  Slider* bar = nullptr;
  Text* current = nullptr;
  Text* duration = nullptr;
};

struct TimeCase {
  double seconds;
  const char* text;
};

class FormatTimeTest : public VideoPlayerControllerTest,
                       public ::testing::WithParamInterface<TimeCase> {
 protected:
  FormatTimeTest() : VideoPlayerControllerTest(GetParam().seconds) {}
};

// The length read-out is the formatted length of the video.
TEST_P(FormatTimeTest, TheLengthShowsWholeMinutesAndSeconds) {
  Prepare();
  EXPECT_EQ(duration->text(), GetParam().text);
  EXPECT_EQ(current->text(), "00:00");
}

INSTANTIATE_TEST_SUITE_P(Lengths, FormatTimeTest,
                         ::testing::Values(TimeCase{0.0, "00:00"}, TimeCase{59.999, "00:59"},
                                           TimeCase{61.5, "01:01"}, TimeCase{95.4, "01:35"},
                                           TimeCase{725.9, "12:05"}, TimeCase{3599.9, "59:59"},
                                           TimeCase{6000.0, "100:00"}));

TEST_F(VideoPlayerControllerTest, BeforePreparedTheTextsKeepTheSceneAndPlayIsShown) {
  Frames(1);
  EXPECT_FALSE(video->isPrepared());
  EXPECT_EQ(duration->text(), "--:--");
  EXPECT_EQ(current->text(), "--:--");
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(PauseShown());
  Frames(1);
  EXPECT_EQ(duration->text(), "01:40");
  EXPECT_EQ(current->text(), "00:00");
}

TEST_F(VideoPlayerControllerTest, PlayingMovesTheBarAndTheTimePauseHoldsThem) {
  Prepare();
  controller->Play();
  EXPECT_FALSE(PlayShown());
  EXPECT_TRUE(PauseShown());
  Frames(1);  // the controller reads 0, then the video moves
  EXPECT_EQ(bar->value(), 0.0f);
  Frames(4);
  EXPECT_EQ(video->time(), 1.25);
  EXPECT_EQ(bar->value(), 0.01f);  // 1 s of 100
  EXPECT_EQ(current->text(), "00:01");
  video->SetTime(61.5);
  Frames(1);
  EXPECT_EQ(bar->value(), 0.615f);
  EXPECT_EQ(current->text(), "01:01");

  controller->Pause();
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(PauseShown());
  video->SetTime(90.0);
  Frames(3);
  EXPECT_EQ(bar->value(), 0.615f);
  EXPECT_EQ(current->text(), "01:01");
  EXPECT_EQ(video->time(), 90.0);
}

TEST_F(VideoPlayerControllerTest, StopRewindsEmptiesTheBarAndShowsPlay) {
  Prepare();
  controller->Play();
  Frames(41);
  ASSERT_EQ(current->text(), "00:10");
  controller->Stop();
  EXPECT_EQ(video->time(), 0.0);
  EXPECT_FALSE(video->isPlaying());
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(current->text(), "00:00");
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(PauseShown());
  Frames(4);
  EXPECT_EQ(video->time(), 0.0);
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(duration->text(), "01:40");
}

// The page reports a drag as the bar's pointer going down, its values, and the pointer up.
TEST_F(VideoPlayerControllerTest, DraggingTheBarSeeksOnlyWhenLetGo) {
  Prepare();
  controller->Play();
  Frames(41);  // at 10 s
  ASSERT_TRUE(bar->PointerDown());
  EXPECT_TRUE(controller->dragging());
  ASSERT_TRUE(bar->UserSetValue(0.75f));
  Frames(4);
  // The video plays on where it was; the bar and the time are the player's.
  EXPECT_EQ(video->time(), 11.25);
  EXPECT_EQ(bar->value(), 0.75f);
  EXPECT_EQ(current->text(), "00:10");

  ASSERT_TRUE(bar->PointerUp());
  EXPECT_FALSE(controller->dragging());
  EXPECT_EQ(video->time(), 75.0);
  EXPECT_EQ(current->text(), "00:10");  // written by the next frame
  Frames(2);
  EXPECT_EQ(bar->value(), 0.7525f);
  EXPECT_EQ(current->text(), "01:15");
  EXPECT_TRUE(PauseShown());
}

TEST_F(VideoPlayerControllerTest, SeekingWhilePausedMovesOnlyTheVideo) {
  Prepare();
  controller->Play();
  Frames(9);  // read at 2 s, then moved to 2.25
  controller->Pause();
  bar->PointerDown();
  bar->UserSetValue(0.5f);
  bar->PointerUp();
  EXPECT_EQ(video->time(), 50.0);
  Frames(3);
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(current->text(), "00:02");
  controller->Play();
  Frames(2);
  EXPECT_EQ(current->text(), "00:50");
  EXPECT_EQ(bar->value(), 0.5025f);
}

class ShortVideoTest : public VideoPlayerControllerTest {
 protected:
  ShortVideoTest() : VideoPlayerControllerTest(1.0) {}
};

TEST_F(ShortVideoTest, AtTheEndPlayIsShownAndTheBarHolds) {
  Prepare();
  controller->Play();
  Frames(3);
  EXPECT_TRUE(PauseShown());
  Frames(1);  // reads 0.75, then moves to the end
  EXPECT_FALSE(video->isPlaying());
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(PauseShown());
  EXPECT_EQ(bar->value(), 0.75f);
  Frames(2);
  EXPECT_EQ(bar->value(), 0.75f);
  EXPECT_EQ(video->time(), 1.0);

  // Play again starts over.
  controller->Play();
  EXPECT_TRUE(PauseShown());
  Frames(1);
  EXPECT_EQ(video->time(), 0.25);
  EXPECT_EQ(bar->value(), 0.0f);
}

class EmptyVideoTest : public VideoPlayerControllerTest {
 protected:
  EmptyVideoTest() : VideoPlayerControllerTest(0.0) {}
};

TEST_F(EmptyVideoTest, AVideoOfNoLengthShowsAnEmptyBar) {
  Prepare();
  EXPECT_EQ(duration->text(), "00:00");
  EXPECT_EQ(current->text(), "00:00");
  // The bar as a drag while paused left it, then played: 0 of 0 is an empty bar.
  bar->SetValue(0.5f);
  controller->Play();
  Frames(1);
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(current->text(), "00:00");
  EXPECT_TRUE(PlayShown());
  EXPECT_EQ(video->time(), 0.0);
}

// What a scene script reaches: the buttons' operations, the drag state, the media length.
TEST_F(VideoPlayerControllerTest, AScriptPlaysTheVideoToItsEnd) {
  engine.RegisterScene("Lesson", [](Engine&) {});
  std::ostringstream out, err;
  SimRunner runner(engine, out, err);
  std::istringstream script(
      "media length videos/gula-darah.mp4 2\n"
      "frames 2 0.25\n"
      "expect Duration text 00:02\n"
      "call Controls VideoPlayerController.Play\n"
      "expect Pause shown true\n"
      "seconds 1.25 0.25\n"
      "expect Current text 00:01\n"
      "expect Bar value 0.5\n"
      "call Controls VideoPlayerController.OnSliderDown\n"
      "expect Controls VideoPlayerController.isDragging true\n"
      "call Controls VideoPlayerController.OnSliderUp\n"
      "seconds 1 0.25\n"
      "expect Play shown true\n"
      "expect Pause shown false\n"
      "expect Video VideoPlayer.time 2\n"
      "call Controls VideoPlayerController.Stop\n"
      "expect Current text 00:00\n"
      "expect Bar value 0\n");
  EXPECT_EQ(runner.Run(script, "lesson.sim"), SimRunner::kPassed) << out.str() << err.str();
  EXPECT_EQ(out.str(), "");
}

TEST(VideoPlayerControllerFields, DraggingIsReadOnly) {
  Engine engine;
  VideoPlayerController& controller =
      engine.CreateObject("Controls").AddComponent<VideoPlayerController>();
  const FieldInfo* field = controller.type().FindField("isDragging");
  ASSERT_NE(field, nullptr);
  std::string error;
  EXPECT_FALSE(field->set(controller, "true", error));
  EXPECT_EQ(error, "isDragging is read-only; call OnSliderDown or OnSliderUp");
  EXPECT_EQ(field->get(controller), "false");
}

}  // namespace
}  // namespace larivex
