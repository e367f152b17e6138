// The meal mission: every food the student chooses goes into the player record, a food that
// spikes blood sugar counts against a small allowance of unhealthy choices, and the mission
// holds while the record's calorie total stays within the target.
#pragma once

#include "Scripts/FoodData.h"
#include "platform/core/Component.h"

namespace larivex {

class MissionManager : public Component {
  LARIVEX_COMPONENT(MissionManager)

 public:
  float targetCalories = 2000.0f;    // kcal; the mission succeeds at or below it
  int maxMistakes = 3;               // unhealthy choices at which the chances are used up
  float missionTime = 480.0f;        // minutes; carried for the scene, no rule reads it yet
  float highGlycemicImpact = 70.0f;  // a food above it is an unhealthy choice; at it, not
  // Grams of added sugar at or above which a food is an unhealthy choice whatever its
  // glycemic impact (a sweet drink); 0: sugar alone never is.
  float highAddedSugar = 0.0f;

  // Records the food and judges it; an empty food is ignored.
  void ChooseFood(const FoodData* food);
  // Whether the record's calorie total is within the target; false without a player record.
  bool IsMissionSuccess() const;

  int mistakes() const { return currentMistakes; }
  // Whether choosing the food counts against the allowance.
  bool IsUnhealthy(const FoodData& food) const;

 private:
  int currentMistakes = 0;  // only grows, one per unhealthy choice
};

}  // namespace larivex
