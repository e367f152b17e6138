// What guides a student new to the day: the first day's hints after the opening talk (the
// joystick or the keys, the places menu, the vitals), once on a device, and the line under the
// clock on the school day's period and what comes next.
#pragma once

#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/Places.h"
#include "systems/day/DayEvents.h"

namespace larivex {

// The hints in "FirstSteps" under canvas, kept by a FirstSteps on it; they wait while
// talk shows.
void BuildGuide(Object& canvas, Object& talk, const MainSceneContent& content, DayEvents& events);

// The line "NextStep" under canvas's "Clock", by the content's schedule and clock, none while
// talk shows. A period that points to none of places is reported and shows without a place.
void BuildNextStep(const Engine& engine, Object& canvas, GameTimeController& clock, Object& talk,
                   const MainSceneContent& content, const BuiltPlaces& places);

}  // namespace larivex
