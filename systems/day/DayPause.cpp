#include "systems/day/DayPause.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& DayPause::StaticType() {
  static const ComponentType type =
      Describe<DayPause>("DayPause")
          .Field("pauseLabel", &DayPause::pauseLabel)
          .Field("resumeLabel", &DayPause::resumeLabel)
          .Field("pauseIcon", &DayPause::pauseIcon)
          .Field("resumeIcon", &DayPause::resumeIcon)
          .ReadOnly("paused", &DayPause::paused, "the pause button (TogglePause) pauses the day")
          .ReadOnly("standing", &DayPause::standing,
                    "it follows the open talks, quizzes, videos, the day's end and the pause")
          .Operation("TogglePause", &DayPause::TogglePause);
  return type;
}

void DayPause::Start() {
  ShowButton();
}

void DayPause::TogglePause() {
  paused_ = !paused_;
  ShowButton();
}

bool DayPause::ShouldStand() const {
  if (paused_) return true;
  if (dayEnd && dayEnd->ended()) return true;
  for (const Ref<Object>& panel : readings)
    if (panel && panel->activeInHierarchy()) return true;
  for (const Ref<VideoPlayer>& video : videos)
    if (video && video->isPlaying()) return true;
  return false;
}

// Ahead of the clock in the frame's order, a talk opened by this frame's tap holds this frame.
void DayPause::Update(float /*dt*/) {
  const bool stand = ShouldStand();
  if (stand == standing_) return;
  if (stand) {
    Hold();
  } else {
    Release();
  }
}

void DayPause::OnDisable() {
  if (standing_) Release();
}

void DayPause::Hold() {
  standing_ = true;
  held_.clear();
  // Only what runs now: what the day's end stopped stays stopped.
  for (Component* part :
       {static_cast<Component*>(clock.get()), static_cast<Component*>(tracker.get()),
        static_cast<Component*>(heart.get())}) {
    if (part == nullptr || !part->enabled()) continue;
    part->SetEnabled(false);
    held_.emplace_back(*part);
  }
  inputHeld_ = input && input->followInputState;
  if (inputHeld_) {
    input->followInputState = false;
    input->moveX = 0.0f;
    input->moveY = 0.0f;
    input->sprint = false;
    input->jump = false;
  }
}

void DayPause::Release() {
  standing_ = false;
  // The day's end stops the clock, the body and the student for good, even those held here.
  const bool ended = dayEnd && dayEnd->ended();
  for (const Ref<Component>& part : held_) {
    if (!part) continue;
    if (ended && (part.get() == clock.get() || part.get() == tracker.get())) continue;
    part->SetEnabled(true);
  }
  held_.clear();
  if (inputHeld_ && input && !ended) input->followInputState = true;
  inputHeld_ = false;
}

void DayPause::ShowButton() {
  const std::string& label = paused_ ? resumeLabel : pauseLabel;
  const std::string& icon = paused_ ? resumeIcon : pauseIcon;
  if (buttonText) buttonText->SetText(icon.empty() ? label : icon);
  // Named only by an icon the button would be read as a sign, or as nothing.
  const std::string name = icon.empty() ? std::string() : label;
  if (buttonName && buttonName->label != name) {
    buttonName->label = name;
    buttonName->object().MarkChanged(kChangeWidget);  // a page mirrors a field only when told
  }
}

}  // namespace larivex
