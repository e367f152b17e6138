#include "systems/learning/LessonShelf.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& LessonShelf::StaticType() {
  static const ComponentType type =
      Describe<LessonShelf>("LessonShelf")
          .ReadOnly("chosen", &LessonShelf::chosen, "press a lesson's button");
  return type;
}

void LessonShelf::Start() {
  PressIn(chosen_);
}

void LessonShelf::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(videos.size())) return;
  if (!videoPlayer || !controls) {
    ReportWiringOnce("needs its videoPlayer and controls; until then no lesson is chosen");
    return;
  }
  // Stopped first, so the bar and the time start over with the new lesson; its length comes
  // when it is prepared.
  controls->Stop();
  videoPlayer->url = videos[static_cast<std::size_t>(index)];
  controls->Play();
  chosen_ = index;
  PressIn(index);
}

void LessonShelf::PressIn(int index) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->SetInteractable(static_cast<int>(i) != index);
}

}  // namespace larivex
