// The day stands still while the student reads or watches: while a talk, a quiz or the day's
// evaluation is open, while a lesson video plays, and while the student has paused the day.
// Standing, the clock, the heart rate and what moving does to the body hold where they are,
// and so does the student: a step taken then would cost no time and count for nothing.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Player/HeartRateUI.h"
#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEnd.h"

namespace larivex {

class DayPause : public Component {
  LARIVEX_COMPONENT(DayPause)

 public:
  Ref<GameTimeController> clock;         // the day's clock
  Ref<PlayerActivityTracker> tracker;    // what moving does to the body
  Ref<HeartRateUI> heart;                // the heart rate and its beat
  Ref<CharacterInput> input;             // the student's walking
  Ref<DayEnd> dayEnd;                    // an ended day stands behind its evaluation
  std::vector<Ref<Object>> readings;     // panels: the day stands while one is shown
  std::vector<Ref<VideoPlayer>> videos;  // the day stands while one plays
  Ref<Text> buttonText;                  // the pause button's face
  Ref<Accessible> buttonName;            // what a screen reader says for the button
  std::string pauseLabel = "⏸ Jeda";   // on the button while the student has not paused
  std::string resumeLabel = "▶ Lanjut";  // on the button while the student has paused
  // A face of one sign instead of the label, which the button's name then says; empty: the
  // label shows on the face.
  std::string pauseIcon;
  std::string resumeIcon;

  // The student's own pause, on and off; the day stands or runs on from the next update.
  void TogglePause();
  bool paused() const { return paused_; }
  // Whether the day stands now, for any reason.
  bool standing() const { return standing_; }

 protected:
  void Start() override;
  void Update(float dt) override;
  void OnDisable() override;

 private:
  bool ShouldStand() const;
  void Hold();
  void Release();
  void ShowButton();

  bool paused_ = false;
  bool standing_ = false;
  std::vector<Ref<Component>> held_;  // what Hold stopped, for Release to start again
  bool inputHeld_ = false;
};

}  // namespace larivex
