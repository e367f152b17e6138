// One line on what to do next, by the day's clock: the day's schedule is a list of times, each
// with its line, and the line of the latest time the clock has passed shows; before the first,
// or while a talk is on screen, none does.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

// One time of the day's schedule and what to do from then on.
struct NextStepTime {
  int hour = 0;    // clock hour, 0 to 23
  int minute = 0;  // 0 to 59
  std::string text;
};

class NextStep : public Component {
  LARIVEX_COMPONENT(NextStep)

 public:
  Ref<GameTimeController> clock;
  Ref<Text> line;                      // shows the step; its object is hidden while there is none
  Ref<Object> waitWhileShown;          // no step while it shows (a talk)
  std::vector<NextStepTime> schedule;  // in any order

  // The step for a clock time in minutes after midnight; empty before the first.
  std::string StepAt(int minuteOfDay) const;

 protected:
  void Update(float dt) override;
};

}  // namespace larivex
