// One lesson of a library's lesson corner: the title on the button that chooses it, the
// video that teaches it and the slides the video is made from. It lives only inside a PlaceData.
#pragma once

#include <string>
#include <vector>

namespace larivex {

// One slide of a lesson video as tools/make-lesson-videos draws and speaks it; the game plays
// the finished video and shows none of these itself.
struct LessonSlide {
  std::string title;      // large, at the top
  std::string body;       // under the title; "\n" breaks a line
  std::string narration;  // spoken over the slide, which lasts as long; not empty
};

struct PlaceLesson {
  std::string title;  // on the lesson's button; not empty
  std::string video;  // content path of the lesson video ("videos/gula-darah.mp4"); not empty
  // In order; empty for a video made some other way, which the tool leaves alone.
  std::vector<LessonSlide> slides;
};

}  // namespace larivex
