// The body's answer to the day's meals, on "GameSystems": blood sugar follows what the student
// eats, blunted by moving, with the numbers from the content's meal response record.
#pragma once

#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"
#include "scenes/MealResponse.h"
#include "scenes/main/GameSystems.h"
#include "scenes/main/Player.h"

namespace larivex {

// Without a record (an empty content path) the class numbers; a path that names none is
// reported and the class numbers play.
MealResponse& BuildMealResponse(Engine& engine, const GameSystems& systems,
                                const PlayerParts& player, const MainSceneContent& content);

}  // namespace larivex
