#include "scenes/EndOfDayScreen.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

void EndOfDayScreen::Show() {
  if (!evaluation || !mission || !summaryText || !verdictText) {
    ReportWiringOnce(
        "needs 'evaluation', 'mission', 'summaryText' and 'verdictText' set in the scene");
    return;
  }
  summaryText->SetText(evaluation->GetEvaluationSummary());
  verdictText->SetText(
      Format(mission->IsMissionSuccess() ? successText : failText, mission->targetCalories));
  object().SetActive(true);
}

void EndOfDayScreen::Hide() {
  object().SetActive(false);
}

const ComponentType& EndOfDayScreen::StaticType() {
  static const ComponentType type = Describe<EndOfDayScreen>("EndOfDayScreen")
                                        .Field("evaluation", &EndOfDayScreen::evaluation)
                                        .Field("mission", &EndOfDayScreen::mission)
                                        .Field("summaryText", &EndOfDayScreen::summaryText)
                                        .Field("verdictText", &EndOfDayScreen::verdictText)
                                        .Field("successText", &EndOfDayScreen::successText)
                                        .Field("failText", &EndOfDayScreen::failText)
                                        .Operation("Show", &EndOfDayScreen::Show)
                                        .Operation("Hide", &EndOfDayScreen::Hide);
  return type;
}

}  // namespace larivex
