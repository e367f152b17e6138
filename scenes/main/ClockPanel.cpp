/*
 * Builds the clock panel and wires it both ways: UITimeDisplay gets the clock to read and the
 * texts and bar to show it on, and DayPause gets its words, its icons and the button that toggles
 * it. The clock and the pause are made by the caller and only linked here.
 */
#include "scenes/main/ClockPanel.h"

#include "Scripts/Time/UITimeDisplay.h"
#include "platform/text/Format.h"
#include "scenes/main/UiKit.h"

namespace larivex {

Object& BuildClockPanel(Object& canvas, GameTimeController& clock, DayPause& pause,
                        const MainSceneContent& content) {
  Object& clockObject = MakePanel(canvas, "Clock", "clock-panel");
  UITimeDisplay& display = clockObject.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayFormat = content.dayLabel;
  display.morningName = content.morningLabel;
  display.afternoonName = content.afternoonLabel;
  display.eveningName = content.eveningLabel;
  display.nightName = content.nightLabel;
  // The day, the morning label and 06:00 are first values, in line with a clock that starts at
  // hour 6.
  display.dayText = &Label(clockObject, "DayText", Format(content.dayLabel, clock.currentDay));
  display.phaseText = &Label(clockObject, "PhaseText", content.morningLabel, "clock-phase");
  display.timeProgressBar = &Bar(clockObject, "DayProgress", "clock-progress");
  NameAs(display.timeProgressBar->object(), "Jalannya hari");
  display.clockText = &Label(clockObject, "ClockText", "06:00", "clock-time");

  pause.pauseLabel = content.pauseLabel;
  pause.resumeLabel = content.resumeLabel;
  pause.pauseIcon = content.pauseIcon;
  pause.resumeIcon = content.resumeIcon;
  Button& button = TextButton(clockObject, "DayPauseButton", content.pauseLabel, "clock-pause");
  pause.buttonText = button.object().GetComponentInChildren<Text>();
  pause.buttonName = &NameAs(button.object(), "");
  // Tested at each press, so a button that outlives the pause does nothing.
  Ref<DayPause> pauseRef(pause);
  button.onClick.AddSceneListener(clockObject, [pauseRef] {
    if (pauseRef) pauseRef->TogglePause();
  });
  return clockObject;
}

}  // namespace larivex
