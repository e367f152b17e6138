/*
 * Watches the panel and the video once a frame and acts on the frame where the panel's visibility
 * changes. Hiding while the video played stores the time and pauses through the controls; showing
 * again resumes only if such a stop is waiting. The same pass keeps the panel's style class in
 * step with the lesson.
 */
#include "systems/learning/LessonBookmark.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/core/StyleClasses.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& LessonBookmark::StaticType() {
  static const ComponentType type =
      Describe<LessonBookmark>("LessonBookmark")
          .Field("pausedText", &LessonBookmark::pausedText)
          .Field("watchingStyle", &LessonBookmark::watchingStyle)
          .ReadOnly("waiting", &LessonBookmark::waiting, "leave the library while its lesson plays")
          .ReadOnly("leftAt", &LessonBookmark::leftAt, "leave the library while its lesson plays")
          .ReadOnly("watching", &LessonBookmark::watching, "play the lesson, or pause it part-way");
  return type;
}

std::string LessonBookmark::Clock(double seconds) {
  // Below zero counts as zero; 65.9 becomes 65 and reads "1:05".
  const int whole = std::max(0, FloorToInt(static_cast<float>(seconds)));
  return Format("{0}:{1:00}", whole / 60, whole % 60);
}

void LessonBookmark::Update(float) {
  if (!panel || !videoPlayer || !controls) {
    ReportWiringOnce("needs its panel, videoPlayer and controls; until then no lesson is kept");
    return;
  }
  const bool shown = panel->activeInHierarchy();
  // The video paused itself as the panel hid; the last frame it showed knows it was playing.
  if (wasShown_ && !shown && wasPlaying_) Leave();
  if (!wasShown_ && shown && waiting_) Return();
  // Stored after both comparisons, so a change of visibility is acted on in one frame only.
  wasShown_ = shown;
  wasPlaying_ = shown && videoPlayer->isPlaying();
  if (shown) ShowWatching(UnderWay());
}

void LessonBookmark::Leave() {
  waiting_ = true;
  leftAt_ = videoPlayer->time();
  // Through the controls, so the play button shows on the student's return.
  controls->Pause();
  if (toast) toast->Tell(Format(pausedText, Clock(leftAt_)));
}

void LessonBookmark::Return() {
  // Cleared before playing, so a later visit resumes only after another Leave.
  waiting_ = false;
  controls->Play();
}

bool LessonBookmark::UnderWay() const {
  if (videoPlayer->isPlaying()) return true;
  const double time = videoPlayer->time();
  // A video paused at its very start or standing at its end is not under way.
  return videoPlayer->isPrepared() && time > 0.0 && time < videoPlayer->length();
}

void LessonBookmark::ShowWatching(bool watching) {
  watching_ = watching;
  const std::string styles = WithStyleClass(panel->styleClass(), watchingStyle, watching);
  // Set only when the classes differ, since this runs on each frame the panel shows.
  if (styles != panel->styleClass()) panel->SetStyleClass(styles);
}

}  // namespace larivex
