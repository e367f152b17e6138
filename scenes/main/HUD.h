// The header over the world: the student's name, the calories of the day, the minutes left for
// activities and the day's points.
#pragma once

#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "systems/day/DayPoints.h"

namespace larivex {

// "HUD" under canvas, filled by PlayerHUD from the player record and by points, in the words of
// content.
void BuildHUD(Object& canvas, const MainSceneContent& content, DayPoints& points);

}  // namespace larivex
