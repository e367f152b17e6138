// The header over the world: the student's name, the calories of the day and the minutes left
// for activities.
#pragma once

#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// "HUD" under canvas, filled by PlayerHUD from the player record in the words of content.
void BuildHUD(Object& canvas, const MainSceneContent& content);

}  // namespace larivex
