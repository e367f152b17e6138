// The body's answer to the day, on "GameSystems": blood sugar follows what the student eats,
// blunted by moving, and the body's energy fills with meals and empties with what it burns,
// with the numbers from the content's meal response record.
#pragma once

#include "Scripts/Player/PlayerActivityTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/GameSystems.h"
#include "scenes/main/Player.h"
#include "systems/body/BodyEnergy.h"
#include "systems/body/MealResponse.h"

namespace larivex {

// The content's meal response numbers. Without a record (an empty content path) the class
// numbers; a path that names none is reported and the class numbers play.
const MealResponseSettings& BodyNumbers(Engine& engine, const MainSceneContent& content);

// The student wakes at the fasting level with the content's energy; moving burns at the
// numbers' kcal per minute above rest on the day's clock, and raises no blood sugar of its own:
// working muscles lower it, through the meals' model.
void ConfigureBody(const MealResponseSettings& numbers, const GameSystems& systems,
                   PlayerParts& player, const MainSceneContent& content);

MealResponse& BuildMealResponse(const MealResponseSettings& numbers, const GameSystems& systems,
                                const PlayerParts& player);

// lowNote: shown while the energy is low.
BodyEnergy& BuildBodyEnergy(const MealResponseSettings& numbers, const GameSystems& systems,
                            const PlayerParts& player, const MainSceneContent& content,
                            Object& lowNote);

}  // namespace larivex
