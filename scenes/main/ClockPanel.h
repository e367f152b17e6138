// The clock panel: the day, its part, how much of it has passed, the hour, and the button that
// pauses the day and resumes it.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "systems/day/DayPause.h"

namespace larivex {

// "Clock" under canvas, showing clock in the words of content, with pause's button; the panel,
// for what else sits beside the pause.
Object& BuildClockPanel(Object& canvas, GameTimeController& clock, DayPause& pause,
                        const MainSceneContent& content);

}  // namespace larivex
