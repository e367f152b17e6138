// The header over the world: the student's name, the calories of the day and the time left.
#pragma once

#include "platform/core/Object.h"

namespace larivex {

// "HUD" under canvas, filled by PlayerHUD from the player record.
void BuildHUD(Object& canvas);

}  // namespace larivex
