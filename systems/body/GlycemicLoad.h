// A helping's glycemic load: its glycemic impact times its carbohydrate grams over 100, how much
// it raises blood sugar. A figure that is negative or not a number counts as none, so a broken
// food raises nothing and is never blamed for a day's spike. In double: meals sum it.
#pragma once

#include "Scripts/FoodData.h"
#include "systems/day/DayAmounts.h"

namespace larivex {

inline double GlycemicLoad(const FoodData& food) {
  return static_cast<double>(NonNegative(food.glycemicImpact)) *
         static_cast<double>(NonNegative(food.carbohydrates)) / 100.0;
}

}  // namespace larivex
