// The end of the day: what ends it (its hour, or the student at home) and the screen over the
// whole page that follows: the evaluation text, the mission's verdict, the day's blood-sugar
// chart with its spike and advice, and "Main lagi" for a new day. Hidden until the day ends.
#pragma once

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/GameSystems.h"
#include "scenes/main/Player.h"
#include "systems/day/DayEnd.h"

namespace larivex {

DayEnd& BuildEndOfDay(Object& canvas, GameSystems& systems, PlayerParts& player,
                      const MainSceneContent& content);

}  // namespace larivex
