// The end-of-day screen over the whole page: the evaluation text, the mission's verdict and a
// button back to the day. Hidden until the student ends the day.
#pragma once

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "scenes/EndOfDayScreen.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

EndOfDayScreen& BuildEndOfDay(Object& canvas, EvaluationManager& evaluation,
                              MissionManager& mission, const MainSceneContent& content);

}  // namespace larivex
