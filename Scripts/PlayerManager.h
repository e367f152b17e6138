// Keeps the one player record of the running game. Made on the start screen, it survives
// every scene load, so the main scene's cards, header and evaluation read the same record.
#pragma once

#include <memory>

#include "Scripts/FoodData.h"
#include "Scripts/PlayerData.h"
#include "Scripts/StudentActivityData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class PlayerManager : public Component {
  LARIVEX_COMPONENT(PlayerManager)

 public:
  // The live manager; empty until the first one is created. Never cleared.
  static Ref<PlayerManager> Instance;

  std::unique_ptr<PlayerData> playerData;  // the current record; replaced by InitPlayer

  void InitPlayer(const std::string& name, float startTime);
  void AddCalories(float amount);
  void ReduceTime(float amount);  // minutes, not below 0
  void AddFoodHistory(const FoodData* food);
  void RemoveFoodHistory(const FoodData* food);
  void ApplyActivity(const StudentActivityData* activity);

 protected:
  void Awake() override;
};

}  // namespace larivex
