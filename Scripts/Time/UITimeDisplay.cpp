#include "Scripts/Time/UITimeDisplay.h"

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& UITimeDisplay::StaticType() {
  static const ComponentType type = Describe<UITimeDisplay>("UITimeDisplay")
                                        .Field("timeController", &UITimeDisplay::timeController)
                                        .Field("dayText", &UITimeDisplay::dayText)
                                        .Field("phaseText", &UITimeDisplay::phaseText)
                                        .Field("timeProgressBar", &UITimeDisplay::timeProgressBar)
                                        .Field("clockText", &UITimeDisplay::clockText);
  return type;
}

void UITimeDisplay::Update(float) {
  // Every reference is wired by the scene; an unwired one is skipped rather than crashing.
  if (!timeController) return;
  if (dayText) dayText->SetText(Format("Day {0}", timeController->currentDay));
  if (phaseText) phaseText->SetText(timeController->CurrentPhaseToString());
  if (timeProgressBar) timeProgressBar->SetValue(timeController->currentTime01);
  if (clockText) clockText->SetText(timeController->GetTimeString());
}

}  // namespace larivex
