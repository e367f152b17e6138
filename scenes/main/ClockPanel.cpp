#include "scenes/main/ClockPanel.h"

#include "Scripts/Time/UITimeDisplay.h"
#include "scenes/main/UiKit.h"

namespace larivex {

void BuildClockPanel(Object& canvas, GameTimeController& clock) {
  Object& clockObject = canvas.CreateChild("Clock");
  UITimeDisplay& display = clockObject.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayText = &Label(clockObject, "DayText", "Day 1");
  display.phaseText = &Label(clockObject, "PhaseText", "Morning");
  display.timeProgressBar = &Bar(clockObject, "DayProgress");
  display.clockText = &Label(clockObject, "ClockText", "06:00");
}

}  // namespace larivex
