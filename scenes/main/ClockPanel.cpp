/*
 * Builds the clock panel's texts and bar and hands them to a UITimeDisplay that is pointed at the
 * given clock.
 */
#include "scenes/main/ClockPanel.h"

#include "Scripts/Time/UITimeDisplay.h"
#include "scenes/main/UiKit.h"

namespace larivex {

void BuildClockPanel(Object& canvas, GameTimeController& clock) {
  Object& clockObject = MakePanel(canvas, "Clock", "clock-panel");
  UITimeDisplay& display = clockObject.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  // The texts given here stand until the display first writes its own.
  display.dayText = &Label(clockObject, "DayText", "Day 1");
  display.phaseText = &Label(clockObject, "PhaseText", "Morning", "clock-phase");
  display.timeProgressBar = &Bar(clockObject, "DayProgress", "clock-progress");
  // The bar carries no words, so it is given a name.
  NameAs(display.timeProgressBar->object(), "Jalannya hari");
  display.clockText = &Label(clockObject, "ClockText", "06:00", "clock-time");
}

}  // namespace larivex
