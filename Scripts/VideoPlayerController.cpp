/*
 * Connects buttons and a slider to a video player and shows its state back. Start subscribes and
 * begins preparing; the prepared callback fills in the length, and Update moves the bar and the
 * time text while the video plays. Between OnSliderDown and OnSliderUp, isDragging leaves the
 * slider to the user. The references are used directly, so the scene must set all of them.
 */
#include "Scripts/VideoPlayerController.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& VideoPlayerController::StaticType() {
  static const ComponentType type =
      Describe<VideoPlayerController>("VideoPlayerController")
          .Field("videoPlayer", &VideoPlayerController::videoPlayer)
          .Field("playObject", &VideoPlayerController::playObject)
          .Field("pauseObject", &VideoPlayerController::pauseObject)
          .Field("progressSlider", &VideoPlayerController::progressSlider)
          .Field("currentTimeText", &VideoPlayerController::currentTimeText)
          .Field("durationText", &VideoPlayerController::durationText)
          .ReadOnly("isDragging", &VideoPlayerController::dragging,
                    "call OnSliderDown or OnSliderUp")
          .Operation("Play", &VideoPlayerController::Play)
          .Operation("Pause", &VideoPlayerController::Pause)
          .Operation("Stop", &VideoPlayerController::Stop)
          .Operation("OnSliderDown", &VideoPlayerController::OnSliderDown)
          .Operation("OnSliderUp", &VideoPlayerController::OnSliderUp);
  return type;
}

void VideoPlayerController::Start() {
  // Bound to this controller, so a destroyed controller is never called back.
  videoPlayer->prepareCompleted.Subscribe(*this,
                                          [this](VideoPlayer& player) { OnVideoPrepared(player); });
  videoPlayer->loopPointReached.Subscribe(*this,
                                          [this](VideoPlayer& player) { OnVideoFinished(player); });
  // Comes after both subscriptions, so the completion cannot be announced before this controller
  // listens.
  videoPlayer->Prepare();
  UpdatePlayPauseUI();
}

void VideoPlayerController::Update(float) {
  // During a drag this keeps playback from pulling the handle away from the user. While the video
  // is not playing, the bar and the text keep their last values.
  if (!videoPlayer->isPrepared() || !videoPlayer->isPlaying() || isDragging) return;
  const double time = videoPlayer->time();
  const double length = videoPlayer->length();
  // A video of no length has no fraction to show: its bar stays empty.
  progressSlider->SetValue(length > 0.0 ? static_cast<float>(time / length) : 0.0f);
  currentTimeText->SetText(FormatTime(time));
}

void VideoPlayerController::Play() {
  videoPlayer->Play();
  UpdatePlayPauseUI();
}

void VideoPlayerController::Pause() {
  videoPlayer->Pause();
  UpdatePlayPauseUI();
}

void VideoPlayerController::Stop() {
  videoPlayer->Stop();
  videoPlayer->SetTime(0.0);
  // Update skips a video that is not playing, so the bar and the time text are reset here by hand.
  progressSlider->SetValue(0.0f);
  UpdatePlayPauseUI();
  currentTimeText->SetText("00:00");
}

void VideoPlayerController::OnSliderDown() {
  isDragging = true;
}

void VideoPlayerController::OnSliderUp() {
  isDragging = false;
  // The slider holds a fraction: 0.25 on a 120 second video seeks to 30 seconds.
  videoPlayer->SetTime(videoPlayer->length() * static_cast<double>(progressSlider->value()));
}

void VideoPlayerController::UpdatePlayPauseUI() {
  // Reads the state back from the player, so callers run this after their command. One flag drives
  // both objects, so one is shown whenever the other is hidden.
  const bool playing = videoPlayer->isPlaying();
  playObject->SetActive(!playing);
  pauseObject->SetActive(playing);
}

void VideoPlayerController::OnVideoPrepared(VideoPlayer& player) {
  durationText->SetText(FormatTime(player.length()));
  currentTimeText->SetText("00:00");
}

void VideoPlayerController::OnVideoFinished(VideoPlayer&) {
  UpdatePlayPauseUI();
}

std::string VideoPlayerController::FormatTime(double seconds) {
  const float t = static_cast<float>(seconds);
  // Both parts round down, so 125.7 seconds gives 02:05 and the seconds never reach 60. There is
  // no hours part: 3725 seconds gives 62:05.
  const int minutes = FloorToInt(t / 60.0f);
  const int wholeSeconds = FloorToInt(std::fmod(t, 60.0f));
  return Format("{0:00}:{1:00}", minutes, wholeSeconds);
}

}  // namespace larivex
