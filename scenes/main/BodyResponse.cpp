/*
 * Sets up the student's body from one set of numbers: the starting vitals, what moving burns, and
 * the two components that carry the body through the day. BodyNumbers picks the numbers and the
 * other three functions take them as a parameter, so the same set has to go to each. The resting
 * burn ties them together: ConfigureBody takes it out of the moving burns, and BuildBodyEnergy
 * hands it to BodyEnergy as a rate of its own.
 */
#include "scenes/main/BodyResponse.h"

#include "scenes/main/ListedRecords.h"
#include "systems/body/MealResponseData.h"

namespace larivex {

namespace {

constexpr float kGameMinutesPerDay = 1440.0f;

}  // namespace

const MealResponseSettings& BodyNumbers(Engine& engine, const MainSceneContent& content) {
  static const MealResponseSettings kClassNumbers;
  if (content.mealResponse.empty()) return kClassNumbers;
  const MealResponseData* data = FindListed<MealResponseData>(
      engine, MainSceneContent::kPath, content.mealResponse, "meal response");
  if (data == nullptr) return kClassNumbers;
  return *data;
}

void ConfigureBody(const MealResponseSettings& numbers, const GameSystems& systems,
                   PlayerParts& player, const MainSceneContent& content) {
  player.vitals.bloodSugar = numbers.fastingBloodSugar;
  player.vitals.calories = content.energyStart;
  PlayerActivityTracker* tracker = player.object.GetComponent<PlayerActivityTracker>();
  if (tracker == nullptr) return;
  tracker->walkSugarIncrease = 0.0f;
  tracker->sprintSugarIncrease = 0.0f;
  // The tracker burns per real second; the body burns per game minute, above rest while moving
  // (the resting burn goes on all the time).
  const float duration = systems.clock.dayDuration;
  // A dayDuration of 600 seconds gives 1440 / 600 = 2.4 game minutes per second, so 2 kcal per
  // minute above rest burns 4.8 a second. A duration of zero or less gives no moving burn instead
  // of a division by zero. A dayDuration changed after this call is not taken up.
  const float gameMinutesPerSecond = duration > 0.0f ? kGameMinutesPerDay / duration : 0.0f;
  const float resting = numbers.restingKcalPerMinute;
  tracker->walkCaloriesBurn = (numbers.walkingKcalPerMinute - resting) * gameMinutesPerSecond;
  tracker->sprintCaloriesBurn = (numbers.sprintingKcalPerMinute - resting) * gameMinutesPerSecond;
}

MealResponse& BuildMealResponse(const MealResponseSettings& numbers, const GameSystems& systems,
                                const PlayerParts& player) {
  MealResponse& response = systems.object.AddComponent<MealResponse>();
  // The cast assigns the settings part alone; the links below are set one by one.
  static_cast<MealResponseSettings&>(response) = numbers;
  response.vitals = &player.vitals;
  response.clock = &systems.clock;
  response.controller = &player.controller;
  response.events = &systems.events;
  return response;
}

BodyEnergy& BuildBodyEnergy(const MealResponseSettings& numbers, const GameSystems& systems,
                            const PlayerParts& player, const MainSceneContent& content,
                            Object& lowNote) {
  BodyEnergy& energy = systems.object.AddComponent<BodyEnergy>();
  energy.vitals = &player.vitals;
  energy.clock = &systems.clock;
  energy.events = &systems.events;
  energy.tracker = player.object.GetComponent<PlayerActivityTracker>();
  energy.lowNote = &lowNote;
  energy.restingKcalPerMinute = numbers.restingKcalPerMinute;
  energy.lowCalories = content.lowEnergyCalories;
  energy.lowStaminaRegen = content.lowEnergyStaminaRegen;
  return energy;
}

}  // namespace larivex
