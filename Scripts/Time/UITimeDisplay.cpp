/*
 * Copies the clock's state into the panel's widgets every frame. Update first reports unset
 * references, then stops if there is no clock, and otherwise writes whichever widgets are set, so
 * one missing text does not silence the rest. The panel only reads the clock and never changes it.
 */
#include "Scripts/Time/UITimeDisplay.h"

#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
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
  // Every reference is wired by the scene; an unwired one is reported once and skipped.
  ReportMissing();
  if (!timeController) return;
  const GameTimeController& clock = *timeController;
  if (dayText)
    shownDay_.Show(*dayText, {clock.currentDay},
                   [&clock] { return Format("Day {0}", clock.currentDay); });
  // The phase goes in as a number because a scoped enum does not convert by itself; the text is
  // its name, such as "Evening".
  if (phaseText)
    shownPhase_.Show(*phaseText, {static_cast<long long>(clock.phase())},
                     [&clock] { return clock.CurrentPhaseToString(); });
  // The bar counts from the day's start hour, not from midnight: with startHour 6, a currentTime01
  // of 0.5 fills half the bar while the clock reads 18:00.
  if (timeProgressBar) timeProgressBar->SetValue(clock.currentTime01);
  if (clockText)
    shownClock_.Show(*clockText, {clock.GetHour(), clock.GetMinute()},
                     [&clock] { return clock.GetTimeString(); });
}

void UITimeDisplay::ReportMissing() {
  std::string missing;
  const auto note = [&missing](bool found, const char* name) {
    if (found) return;
    if (!missing.empty()) missing += ", ";
    missing += std::string("'") + name + "'";
  };
  note(static_cast<bool>(timeController), "timeController");
  note(static_cast<bool>(dayText), "dayText");
  note(static_cast<bool>(phaseText), "phaseText");
  note(static_cast<bool>(timeProgressBar), "timeProgressBar");
  note(static_cast<bool>(clockText), "clockText");
  if (missing.empty()) return;
  // Without a clock no widget can be filled, so the message speaks of the whole panel; otherwise
  // only the named widgets are affected.
  ReportWiringOnce("needs " + missing + " set in the scene; until then " +
                   (timeController ? "the panel leaves those widgets as they are"
                                   : "the clock panel shows nothing"));
}

}  // namespace larivex
