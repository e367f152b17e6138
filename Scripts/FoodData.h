// One food the student can pick: its name, picture and nutrients. Authored by teachers as a
// record; the game only reads it.
#pragma once

#include <string>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class FoodData : public Record {
 public:
  static const RecordKind& StaticKind();

  std::string foodId;           // unique among the foods; forms the saved selection key
  std::string foodName;         // shown on the card
  std::string foodImage;        // picture, relative to the content folder
  float calories = 0.0f;        // kcal
  float carbohydrates = 0.0f;   // grams
  float protein = 0.0f;         // grams
  float fat = 0.0f;             // grams
  float glycemicImpact = 0.0f;  // 0 to 100
  float metabolicLoad = 0.0f;   // carried, not read
  float portion = 0.0f;         // grams in one serving (a drink's millilitres); 0: not shown
  float sugar = 0.0f;           // grams of added sugar in one serving; 0 when none
  float fibre = 0.0f;           // grams of dietary fibre in one serving; slows its meal
  bool drink = false;           // drunk, not eaten: it leaves the stomach ahead of a meal
};

}  // namespace larivex
