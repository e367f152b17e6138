// Simple controls on a lesson video: play, pause and stop buttons, a progress bar that follows
// playback and seeks when the player lets go of it, and the current time and the length in
// minutes and seconds. The video, its source and its surface belong to the VideoPlayer; this
// only drives it and mirrors its state.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {

class VideoPlayerController : public Component {
  LARIVEX_COMPONENT(VideoPlayerController)

 public:
  Ref<VideoPlayer> videoPlayer;
  Ref<Object> playObject;      // shown while the video is not playing
  Ref<Object> pauseObject;     // shown while it plays
  Ref<Slider> progressSlider;  // 0..1, the position as a fraction of the length
  Ref<Text> currentTimeText;
  Ref<Text> durationText;

  // For the scene's buttons.
  void Play();
  void Pause();
  void Stop();
  // For the slider's pointer-down and pointer-up.
  void OnSliderDown();
  void OnSliderUp();

  bool dragging() const { return isDragging; }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void UpdatePlayPauseUI();
  void OnVideoPrepared(VideoPlayer& player);
  void OnVideoFinished(VideoPlayer& player);
  static std::string FormatTime(double seconds);

  bool isDragging = false;
};

}  // namespace larivex
