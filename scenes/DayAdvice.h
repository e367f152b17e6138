// The one piece of advice the end of the day gives, drawn from what happened: a spike caused
// by a high-glycemic food asks to swap that food, a day over its calorie target asks for
// lighter meals, a day without any activity asks to move after meals, and any other day is
// praised. The first that fits is the one given.
#pragma once

#include <string>

#include "Scripts/FoodData.h"

namespace larivex {

class DayAdvice {
 public:
  float spikeBloodSugar = 140.0f;    // mg/dL; a peak at or above it is a spike
  float highGlycemicImpact = 70.0f;  // a food above it is high-glycemic
  // "{0}" is the food's name.
  std::string swapFoodText = "Ganti {0} dengan makanan yang indeks glikemiknya lebih rendah.";
  // "{0}" is the calorie target in kcal.
  std::string caloriesText = "Kalorimu melebihi {0} kcal; besok pilih porsi yang lebih ringan.";
  std::string moveText = "Bergeraklah setelah makan, misalnya berjalan kaki sebentar.";
  std::string praiseText = "Hari yang baik! Pertahankan pola makan dan aktivitasmu.";

  // What happened in the day, as the advice needs it.
  struct Day {
    float peakBloodSugar = 0.0f;      // mg/dL
    const FoodData* cause = nullptr;  // the food that caused the peak, if any
    float totalCalories = 0.0f;       // kcal: eaten less burned
    float targetCalories = 0.0f;      // kcal; the day may reach it, not pass it
    int activities = 0;               // activities done
  };

  std::string Choose(const Day& day) const;
};

}  // namespace larivex
