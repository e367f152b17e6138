// The library's shelf of lessons: one button per lesson video. Choosing a lesson puts its video
// on the screen and plays it from its start; the button of the lesson on the screen is pressed
// in, so the student sees which one it is.
#pragma once

#include <string>
#include <vector>

#include "Scripts/VideoPlayerController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"

namespace larivex {

class LessonShelf : public Component {
  LARIVEX_COMPONENT(LessonShelf)

 public:
  Ref<VideoPlayer> videoPlayer;         // the screen the lessons play on
  Ref<VideoPlayerController> controls;  // its play, pause and stop controls
  std::vector<std::string> videos;      // content paths, one per lesson, in button order
  std::vector<Ref<Button>> buttons;     // the lessons' buttons, in the same order

  // Rewinds the lesson on the screen and plays lesson index (from 0) from its start; an index
  // outside the lessons does nothing.
  void Choose(int index);

  int chosen() const { return chosen_; }

 protected:
  // The first lesson is on the screen from the start, its button pressed in.
  void Start() override;

 private:
  void PressIn(int index);

  int chosen_ = 0;  // the lesson on the screen
};

}  // namespace larivex
