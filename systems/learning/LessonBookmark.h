// The library's lesson while the student comes and goes. A lesson left playing (the panel
// closed, another place chosen, the door walked away from) stands where it was, and the toast
// says where and how to go on; the next visit plays it on from there. A lesson the student
// paused themselves waits paused. While a lesson is under way, playing or paused part-way, the
// panel carries watchingStyle, so the page can give the video the screen's width.
#pragma once

#include <string>

#include "Scripts/VideoPlayerController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/media/VideoPlayer.h"
#include "systems/day/QuestToast.h"

namespace larivex {

class LessonBookmark : public Component {
  LARIVEX_COMPONENT(LessonBookmark)

 public:
  Ref<Object> panel;                    // the library's panel: shown while the student is there
  Ref<VideoPlayer> videoPlayer;         // the lesson's screen
  Ref<VideoPlayerController> controls;  // its buttons, kept true to the video
  Ref<QuestToast> toast;                // tells where a lesson was left; absent: nothing told
  // "{0}" the time left at, as minutes and seconds ("0:12").
  std::string pausedText = "⏸ Video dijeda di {0}. Kembali ke perpustakaan untuk melanjutkan.";
  std::string watchingStyle = "lesson-watching";  // added to the panel's own classes

  // Whether a lesson left playing waits for the student's return, and the time it was left at.
  bool waiting() const { return waiting_; }
  double leftAt() const { return leftAt_; }
  // Whether the panel carries watchingStyle now.
  bool watching() const { return watching_; }

  // "0:12", "1:05": whole seconds, rounded down like the controls' read-out.
  static std::string Clock(double seconds);

 protected:
  // It lives outside the panel, so it sees the panel hide and show again.
  void Update(float dt) override;

 private:
  void Leave();
  void Return();
  bool UnderWay() const;
  void ShowWatching(bool watching);

  bool wasShown_ = false;
  bool wasPlaying_ = false;  // as of the last frame the panel showed
  bool waiting_ = false;
  double leftAt_ = 0.0;
  bool watching_ = false;
};

}  // namespace larivex
