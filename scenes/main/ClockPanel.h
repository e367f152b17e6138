// The clock panel: the day, its part, how much of it has passed and the hour.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// "Clock" under canvas, showing clock in the words of content.
void BuildClockPanel(Object& canvas, GameTimeController& clock, const MainSceneContent& content);

}  // namespace larivex
