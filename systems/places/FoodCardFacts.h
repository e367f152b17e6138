// What a food card says beyond its nutrients: the glycemic index with its grade in words
// (by default rendah up to 55, sedang below 70, tinggi from 70, the grades quizzes teach; the
// scene sets highFrom to the meal mission's line), the portion in grams (a drink's
// millilitres) and the added sugar, so a student can see on the card why the canteen calls a
// choice less healthy.
#pragma once

#include <string>

#include "Scripts/FoodCardUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class FoodCardFacts : public Component {
  LARIVEX_COMPONENT(FoodCardFacts)

 public:
  Ref<FoodCardUI> card;
  Ref<Text> glycemicText;  // the index and its grade
  Ref<Text> portionText;   // hidden when the food names no portion
  Ref<Text> sugarText;     // hidden when the food has no added sugar
  float lowUpTo = 55.0f;   // an index up to this is low
  float highFrom = 70.0f;  // from this on it is high; between, medium
  // "{0}" is the index, rounded.
  std::string lowText = "IG {0} rendah";
  std::string mediumText = "IG {0} sedang";
  std::string highText = "IG {0} tinggi";
  std::string portionGramsText = "{0} g";   // "{0}" grams
  std::string portionDrinkText = "{0} mL";  // "{0}" millilitres
  std::string sugarGramsText = "🍬 {0} g";   // "{0}" grams of added sugar

  enum class Grade { Low, Medium, High };
  Grade GradeOf(float index) const;
  // The grade's words for an index.
  std::string GlycemicWords(float index) const;

 protected:
  void Start() override;
};

}  // namespace larivex
