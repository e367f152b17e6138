/*
 * Owns the single player record and applies foods, activities and time costs to it. Awake settles
 * which manager is the live one; InitPlayer must then create the record, and until it has, the
 * changing operations return without effect. Foods are tracked by pointer, so their totals can be
 * taken back later, while activities are only appended. Subtractions made by the operations here
 * stop at zero.
 */
#include "Scripts/PlayerManager.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

Ref<PlayerManager> PlayerManager::Instance;

namespace {

float FloorAtZero(float value) {
  return value < 0.0f ? 0.0f : value;
}

}  // namespace

// The three properties reach through to the record: without one they read as an empty name or 0,
// and writes are dropped. A write stores the value as given, without the floor that the operations
// apply.
const ComponentType& PlayerManager::StaticType() {
  static const ComponentType type =
      Describe<PlayerManager>("PlayerManager")
          .Property<std::string>(
              "playerName",
              [](const PlayerManager& m) { return m.playerData ? m.playerData->playerName : ""; },
              [](PlayerManager& m, std::string name) {
                if (m.playerData) m.playerData->playerName = std::move(name);
              })
          .Property<float>(
              "remainingTime",
              [](const PlayerManager& m) {
                return m.playerData ? m.playerData->remainingTime : 0.0f;
              },
              [](PlayerManager& m, float value) {
                if (m.playerData) m.playerData->remainingTime = value;
              })
          .Property<float>(
              "totalCalories",
              [](const PlayerManager& m) {
                return m.playerData ? m.playerData->totalCalories : 0.0f;
              },
              [](PlayerManager& m, float value) {
                if (m.playerData) m.playerData->totalCalories = value;
              })
          .ReadOnly(
              "hasPlayer", [](const PlayerManager& m) { return m.playerData != nullptr; },
              "call InitPlayer")
          .Operation("InitPlayer", &PlayerManager::InitPlayer)
          .Operation("AddCalories", &PlayerManager::AddCalories)
          .Operation("ReduceTime", &PlayerManager::ReduceTime)
          .Operation("AddFoodHistory", &PlayerManager::AddFoodHistory)
          .Operation("RemoveFoodHistory", &PlayerManager::RemoveFoodHistory)
          .Operation("ApplyActivity", &PlayerManager::ApplyActivity);
  return type;
}

void PlayerManager::Awake() {
  // A manager arriving while another is live, for instance when its scene loads again, destroys
  // its own object and leaves Instance alone, so the existing record survives. Returning here also
  // keeps the duplicate from being marked to outlive scene loads.
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(object());
}

void PlayerManager::InitPlayer(const std::string& name, float startTime) {
  // Starts over with zero totals and empty lists. The previous record is freed, so a raw pointer
  // taken from playerData earlier must not be used after this.
  playerData = std::make_unique<PlayerData>(name, startTime);
}

void PlayerManager::AddCalories(float amount) {
  if (!playerData) return;
  playerData->totalCalories += amount;
}

void PlayerManager::ReduceTime(float amount) {
  if (!playerData) return;
  playerData->remainingTime = FloorAtZero(playerData->remainingTime - amount);
}

void PlayerManager::AddFoodHistory(const FoodData* food) {
  if (!playerData || food == nullptr) return;
  std::vector<const FoodData*>& chosen = playerData->chosenFoods;
  // Identity is the pointer, not the content: adding the same food again changes neither the list
  // nor the totals. The list does not own the foods, so they must outlive the record.
  if (std::find(chosen.begin(), chosen.end(), food) != chosen.end()) return;
  chosen.push_back(food);
  playerData->totalCalories += food->calories;
  playerData->totalCarbohydrates += food->carbohydrates;
  playerData->totalProtein += food->protein;
  playerData->totalFat += food->fat;
}

void PlayerManager::RemoveFoodHistory(const FoodData* food) {
  if (!playerData || food == nullptr) return;
  std::vector<const FoodData*>& chosen = playerData->chosenFoods;
  auto found = std::find(chosen.begin(), chosen.end(), food);
  // Totals go down only for a food that was really in the list, so removing it twice subtracts
  // once.
  if (found == chosen.end()) return;
  chosen.erase(found);
  // The floor matters once activities have burned part of the total: a food of 500 kcal less an
  // activity of 300 leaves 200, and removing the food would give -300 but stores 0.
  playerData->totalCalories = FloorAtZero(playerData->totalCalories - food->calories);
  playerData->totalCarbohydrates =
      FloorAtZero(playerData->totalCarbohydrates - food->carbohydrates);
  playerData->totalProtein = FloorAtZero(playerData->totalProtein - food->protein);
  playerData->totalFat = FloorAtZero(playerData->totalFat - food->fat);
  Log::Info("[Player] Batal makan " + food->foodName);
}

// An activity that costs more than is left is still carried out and recorded: with 20 remaining
// and a cost of 30, the time becomes 0. The history entry is built from the activity itself, so it
// holds the full cost, not the part actually deducted.
void PlayerManager::ApplyActivity(const StudentActivityData* activity) {
  if (!playerData || activity == nullptr) return;
  playerData->remainingTime = FloorAtZero(playerData->remainingTime - activity->timeCost);
  playerData->totalCalories = FloorAtZero(playerData->totalCalories - activity->calorieBurn);
  playerData->activityHistories.emplace_back(*activity);
  Log::Info("[Activity Log] " + activity->activityName + " | -" +
            Format("{0} kcal | -", activity->calorieBurn) +
            Format("{0} menit", activity->timeCost));
}

}  // namespace larivex
