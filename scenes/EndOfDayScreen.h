// The screen at the end of the day: the evaluation of what the student ate and did, and
// whether the meal mission held. Shown when the student ends the day at home; closed to play on.
#pragma once

#include <string>

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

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

  // Writes the evaluation and the verdict as they stand now and shows the screen.
  void Show();
  void Hide();
};

}  // namespace larivex
