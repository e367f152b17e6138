// What guides a student new to the day: the first day's hints after the opening talk (the
// joystick or the keys, the places menu, the vitals), once on a device, and the line under the
// clock on what to do next by the hour.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// The hints in "FirstSteps" under canvas, kept by a FirstSteps on it; they wait while
// talk shows. The next-step line is "NextStep" under canvas's "Clock".
void BuildGuide(Object& canvas, GameTimeController& clock, Object& talk,
                const MainSceneContent& content);

}  // namespace larivex
