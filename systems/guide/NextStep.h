// One line under the clock on the school day: the period the clock is in and what to do in it,
// then, near its end and between periods, the period that comes next and where; no line after
// the last period, or while a talk is on screen.
#pragma once

#include <map>
#include <string>

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "systems/guide/SchoolSchedule.h"

namespace larivex {

class NextStep : public Component {
  LARIVEX_COMPONENT(NextStep)

 public:
  Ref<GameTimeController> clock;
  Ref<Text> line;              // shows the step; its object is hidden while there is none
  Ref<Object> waitWhileShown;  // no step while it shows (a talk)
  const SchoolSchedule* schedule = nullptr;        // the day's periods; none: no line
  std::map<std::string, std::string> placeTitles;  // a place's title by its placeName

  // The line at a clock time in minutes after midnight; empty when none shows.
  std::string LineAt(int minuteOfDay) const;

 protected:
  void Update(float dt) override;

 private:
  std::string Line(const std::string& text, const SchoolPeriod& period) const;
  std::string Time(int minuteOfDay) const;
};

}  // namespace larivex
