// The clock panel: day number, phase name, a bar of the day's progress and the clock time.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {

class UITimeDisplay : public Component {
  LARIVEX_COMPONENT(UITimeDisplay)

 public:
  Ref<GameTimeController> timeController;
  Ref<Text> dayText;
  Ref<Text> phaseText;
  Ref<Slider> timeProgressBar;  // 0..1
  Ref<Text> clockText;

 protected:
  void Update(float dt) override;

 private:
  void ReportMissing();

  NumbersShown shownDay_;
  NumbersShown shownPhase_;
  NumbersShown shownClock_;
};

}  // namespace larivex
