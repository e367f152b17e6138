// The clock panel: day number, phase name, a bar of the day's progress and the clock time.
#pragma once

#include <string>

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
  // What the panel writes: the day with "{0}" for its number, and each phase's name.
  std::string dayFormat = "Day {0}";
  std::string morningName = "Morning";
  std::string afternoonName = "Afternoon";
  std::string eveningName = "Evening";
  std::string nightName = "Night";

 protected:
  void Update(float dt) override;

 private:
  void ReportMissing();
  // The name of the clock's phase; empty for a value that is no phase.
  const std::string& PhaseName(DayPhase phase) const;

  NumbersShown shownDay_;
  std::string shownDayFormat_;  // the format shownDay_ wrote with
  NumbersShown shownClock_;
};

}  // namespace larivex
