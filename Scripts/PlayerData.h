// The account of one game: the student's name, the minutes left, what the chosen foods add
// up to, and the activities done.
#pragma once

#include <string>
#include <vector>

#include "Scripts/ActivityHistory.h"
#include "Scripts/FoodData.h"

namespace larivex {

class PlayerData {
 public:
  PlayerData() = default;
  PlayerData(std::string name, float startTime)
      : playerName(std::move(name)), remainingTime(startTime) {}

  std::string playerName;
  float remainingTime = 0.0f;                // minutes
  float totalCalories = 0.0f;                // kcal: foods eaten less activities done
  float totalCarbohydrates = 0.0f;           // grams
  float totalProtein = 0.0f;                 // grams
  float totalFat = 0.0f;                     // grams
  std::vector<const FoodData*> chosenFoods;  // in the order added, each food once
  std::vector<ActivityHistory> activityHistories;
};

}  // namespace larivex
