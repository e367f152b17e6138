// The screen at the end of the day: what the student ate and burned, whether the meal mission
// held, the day's blood sugar drawn with its meals and activities, its highest spike with the
// food behind it, and one piece of advice, all from the day's own account so that no number
// contradicts another. Shown once the day has ended.
#pragma once

#include <functional>
#include <string>

#include "Scripts/MissionManager.h"
#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Text.h"
#include "systems/day/DayIntake.h"
#include "systems/day/DayReport.h"
#include "systems/day/DayTimeline.h"

namespace larivex {

class EndOfDayScreen : public Component {
  LARIVEX_COMPONENT(EndOfDayScreen)

 public:
  Ref<DayIntake> intake;        // what was eaten and burned, helping by helping
  Ref<MissionManager> mission;  // its unhealthy choices and their allowance
  Ref<Text> summaryText;        // the day's account, line by line
  Ref<Text> verdictText;        // the mission's result

  Ref<DayTimeline> timeline;  // the day's blood sugar, meals and activities
  Ref<LineChart> chart;       // draws the timeline
  Ref<Text> spikeText;        // the highest spike and its food
  Ref<Text> adviceText;       // the advice for tomorrow
  DayReport report;           // the words, the need and when a peak is a spike
  // The day's points, when the scene keeps them; absent: none shown.
  std::function<int()> dayPoints;
  // The chart's blood-sugar axis: its unit, the line at the spike level (the report's
  // spikeBloodSugar) and the band of normal readings from normalLow up to that line.
  std::string chartUnit = "mg/dL";
  std::string spikeLineText = "Batas lonjakan";
  float normalLow = PlayerVitals::kMinBloodSugar;  // mg/dL, below the spike level
  std::string normalBandText = "Normal";

  // Writes everything as it stands now and shows the screen.
  void Show();
  void Hide();

 private:
  void ShowDay();
};

}  // namespace larivex
