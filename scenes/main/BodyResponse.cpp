/*
 * Adds the meal response to the systems object, takes its numbers from the content's record when
 * one is found, and points it at the player's and the day's components.
 */
#include "scenes/main/BodyResponse.h"

#include "scenes/MealResponseData.h"
#include "scenes/main/ListedRecords.h"

namespace larivex {

MealResponse& BuildMealResponse(Engine& engine, const GameSystems& systems,
                                const PlayerParts& player, const MainSceneContent& content) {
  MealResponse& response = systems.object.AddComponent<MealResponse>();
  if (!content.mealResponse.empty()) {
    // The assignment goes through the settings base, so it writes the numbers and leaves the
    // references to be set below.
    if (const MealResponseData* data = FindListed<MealResponseData>(
            engine, MainSceneContent::kPath, content.mealResponse, "meal response"))
      static_cast<MealResponseSettings&>(response) = *data;
  }
  response.vitals = &player.vitals;
  response.clock = &systems.clock;
  response.controller = &player.controller;
  response.events = &systems.events;
  return response;
}

}  // namespace larivex
