// The clock panel: the day, its part, how much of it has passed and the hour.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Object.h"

namespace larivex {

// "Clock" under canvas, showing clock.
void BuildClockPanel(Object& canvas, GameTimeController& clock);

}  // namespace larivex
