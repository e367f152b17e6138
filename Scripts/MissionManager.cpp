/*
 * Judges the student's food choices and tells whether the day's calories hold to the target.
 * ChooseFood passes the food to the shared PlayerManager, then counts it here if IsUnhealthy says
 * so. IsMissionSuccess reads only the total in that shared record, so the mistake count does not
 * affect it.
 */
#include "Scripts/MissionManager.h"

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& MissionManager::StaticType() {
  static const ComponentType type =
      Describe<MissionManager>("MissionManager")
          .Field("targetCalories", &MissionManager::targetCalories)
          .Field("maxMistakes", &MissionManager::maxMistakes)
          .Field("missionTime", &MissionManager::missionTime)
          .Field("highGlycemicImpact", &MissionManager::highGlycemicImpact)
          .Field("highAddedSugar", &MissionManager::highAddedSugar)
          .ReadOnly("currentMistakes", &MissionManager::currentMistakes,
                    "it counts the unhealthy foods given to ChooseFood")
          .Operation("ChooseFood", &MissionManager::ChooseFood)
          .Operation("IsMissionSuccess", &MissionManager::IsMissionSuccess);
  return type;
}

void MissionManager::ChooseFood(const FoodData* food) {
  if (food == nullptr) return;
  // Without a manager or a record the choice is not recorded, but it is still judged.
  if (PlayerManager::Instance) PlayerManager::Instance->AddFoodHistory(food);
  if (IsUnhealthy(*food)) {
    // Raised before the allowance is compared, so with maxMistakes at 3 the third unhealthy choice
    // already logs the second message.
    ++currentMistakes;
    Log::Info("Pilihan kurang sehat!");
  }
  // Said again on every later choice: the allowance warns, it never blocks.
  if (currentMistakes >= maxMistakes) Log::Info("Kesempatan habis!");
}

bool MissionManager::IsUnhealthy(const FoodData& food) const {
  if (food.glycemicImpact > highGlycemicImpact) return true;
  // The first test switches the sugar rule off at 0; without it a food with no sugar would count,
  // since 0 >= 0 holds.
  return highAddedSugar > 0.0f && food.sugar >= highAddedSugar;
}

bool MissionManager::IsMissionSuccess() const {
  if (!PlayerManager::Instance || !PlayerManager::Instance->playerData) return false;
  return PlayerManager::Instance->playerData->totalCalories <= targetCalories;
}

}  // namespace larivex
