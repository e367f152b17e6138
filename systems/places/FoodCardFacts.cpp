/*
 * Writes a card's extra facts once, at Start, from the food the card holds, and hides the portion
 * or sugar text when there is nothing to tell. The two thresholds are applied in GradeOf alone;
 * GlycemicWords builds on it, and so does the eating toast, which keeps both in step.
 */
#include "systems/places/FoodCardFacts.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& FoodCardFacts::StaticType() {
  static const ComponentType type = Describe<FoodCardFacts>("FoodCardFacts")
                                        .Field("card", &FoodCardFacts::card)
                                        .Field("glycemicText", &FoodCardFacts::glycemicText)
                                        .Field("portionText", &FoodCardFacts::portionText)
                                        .Field("sugarText", &FoodCardFacts::sugarText)
                                        .Field("lowUpTo", &FoodCardFacts::lowUpTo)
                                        .Field("highFrom", &FoodCardFacts::highFrom)
                                        .Field("lowText", &FoodCardFacts::lowText)
                                        .Field("mediumText", &FoodCardFacts::mediumText)
                                        .Field("highText", &FoodCardFacts::highText);
  return type;
}

// The upper line belongs to High and the lower one to Low: by default 55 is Low, 55.5 is Medium
// and 70 is High. High is tested first, so it wins if a scene's lines overlap.
FoodCardFacts::Grade FoodCardFacts::GradeOf(float index) const {
  if (index >= highFrom) return Grade::High;
  if (index > lowUpTo) return Grade::Medium;
  return Grade::Low;
}

// The grade comes from the exact index and only the number shown is rounded: 55.4 reads as 55 but
// is graded Medium.
std::string FoodCardFacts::GlycemicWords(float index) const {
  const int shown = RoundToInt(index);
  switch (GradeOf(index)) {
    case Grade::High:
      return Format(highText, shown);
    case Grade::Medium:
      return Format(mediumText, shown);
    case Grade::Low:
      break;
  }
  return Format(lowText, shown);
}

// The card has its food from its list by then; a card first runs when its panel opens.
void FoodCardFacts::Start() {
  // With no card or food the texts keep whatever the scene gave them.
  if (!card || card->food() == nullptr) return;
  const FoodData& food = *card->food();
  if (glycemicText) glycemicText->SetText(GlycemicWords(food.glycemicImpact));
  if (portionText) {
    const bool named = food.portion > 0.0f;
    if (named)
      portionText->SetText(
          Format(food.drink ? portionDrinkText : portionGramsText, RoundToInt(food.portion)));
    // Set both ways, so a text the scene left hidden appears once there is a portion.
    portionText->object().SetActive(named);
  }
  if (sugarText) {
    const bool sweet = food.sugar > 0.0f;
    if (sweet) sugarText->SetText(Format(sugarGramsText, RoundToInt(food.sugar)));
    sugarText->object().SetActive(sweet);
  }
}

}  // namespace larivex
