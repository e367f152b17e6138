// The screen at the end of the day: the evaluation of what the student ate and did, whether
// the meal mission held, the day's blood sugar drawn with its meals and activities, its highest
// spike with the food behind it, and one piece of advice. Shown once the day has ended.
#pragma once

#include <string>

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Text.h"
#include "scenes/DayAdvice.h"
#include "scenes/DayTimeline.h"

namespace larivex {

class EndOfDayScreen : public Component {
  LARIVEX_COMPONENT(EndOfDayScreen)

 public:
  Ref<EvaluationManager> evaluation;  // writes the evaluation text
  Ref<MissionManager> mission;        // says whether the meal mission held
  Ref<Text> summaryText;              // the evaluation, line by line
  Ref<Text> verdictText;              // the mission's result
  // "{0}" is the mission's calorie target in kcal.
  std::string successText = "Misi berhasil! Kalorimu tidak lebih dari {0} kcal.";
  std::string failText = "Misi gagal: kalorimu lebih dari {0} kcal.";

  Ref<DayTimeline> timeline;  // the day's blood sugar, meals and activities
  Ref<LineChart> chart;       // draws the timeline
  Ref<Text> spikeText;        // the highest spike and its food
  Ref<Text> adviceText;       // the advice for tomorrow
  // "{0}" is the peak in mg/dL, rounded, "{1}" its time ("13:30"), "{2}" the food's name.
  std::string spikeFoodText = "Lonjakan tertinggi: {0} mg/dL pukul {1}, setelah makan {2}.";
  std::string spikeNoFoodText =
      "Lonjakan tertinggi: {0} mg/dL pukul {1}, tanpa makanan dalam 2 jam sebelumnya.";
  std::string noSpikeText = "Gula darahmu tidak melonjak hari ini; tertinggi {0} mg/dL pukul {1}.";
  DayAdvice advice;  // which advice fits the day, and when a peak is a spike
  // The chart's blood-sugar axis: its unit, the line at the spike level (advice's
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
