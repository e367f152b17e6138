/*
 * Copies the state of the game clock onto up to four widgets on each update, in one direction
 * only: nothing here changes the clock. Update first has the unwired references gathered into one
 * message, gives up if the clock itself is absent, and otherwise treats each widget on its own, so
 * one that is missing does not hold back the rest. The day and clock texts go through their
 * NumbersShown members, which Update keeps from frame to frame.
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
                                        .Field("clockText", &UITimeDisplay::clockText)
                                        .Field("dayFormat", &UITimeDisplay::dayFormat)
                                        .Field("morningName", &UITimeDisplay::morningName)
                                        .Field("afternoonName", &UITimeDisplay::afternoonName)
                                        .Field("eveningName", &UITimeDisplay::eveningName)
                                        .Field("nightName", &UITimeDisplay::nightName);
  return type;
}

void UITimeDisplay::Update(float) {
  // Every reference is wired by the scene; an unwired one is reported once and skipped.
  ReportMissing();
  // Comes after ReportMissing, so that a missing clock is still reported before the update ends
  // here.
  if (!timeController) return;
  const GameTimeController& clock = *timeController;
  if (dayText) {
    // A format set while the day runs shows at once, not only from the next day on.
    if (shownDayFormat_ != dayFormat) {
      // A fresh NumbersShown holds no earlier day, so the Show below writes even though the day
      // number is the same.
      shownDay_ = NumbersShown();
      shownDayFormat_ = dayFormat;
    }
    shownDay_.Show(*dayText, {clock.currentDay},
                   [this, &clock] { return Format(dayFormat, clock.currentDay); });
  }
  if (phaseText) {
    const std::string& name = PhaseName(clock.phase());
    // Compared with the widget's own text, not a remembered phase, so a phase name edited during
    // play also appears on the next update.
    if (phaseText->text() != name) phaseText->SetText(name);
  }
  if (timeProgressBar) timeProgressBar->SetValue(clock.currentTime01);
  if (clockText)
    shownClock_.Show(*clockText, {clock.GetHour(), clock.GetMinute()},
                     [&clock] { return clock.GetTimeString(); });
}

const std::string& UITimeDisplay::PhaseName(DayPhase phase) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  switch (phase) {
    case DayPhase::Morning:
      return morningName;
    case DayPhase::Afternoon:
      return afternoonName;
    case DayPhase::Evening:
      return eveningName;
    case DayPhase::Night:
      return nightName;
  }
  return kNone;
}

void UITimeDisplay::ReportMissing() {
  std::string missing;
  // Adds a quoted name for each absent reference; without dayText and clockText the list reads
  // 'dayText', 'clockText'.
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
  // The ending differs because Update touches no widget at all without the clock.
  ReportWiringOnce("needs " + missing + " set in the scene; until then " +
                   (timeController ? "the panel leaves those widgets as they are"
                                   : "the clock panel shows nothing"));
}

}  // namespace larivex
