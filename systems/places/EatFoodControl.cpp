#include "systems/places/EatFoodControl.h"

#include <algorithm>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

bool Listed(const FoodData& food) {
  if (!PlayerManager::Instance || !PlayerManager::Instance->playerData) return false;
  const auto& foods = PlayerManager::Instance->playerData->chosenFoods;
  return std::find(foods.begin(), foods.end(), &food) != foods.end();
}

}  // namespace

void EatFoodControl::Eat() {
  if (!card || card->food() == nullptr) {
    ReportWiringOnce(
        "needs 'card' set in the scene, with its food; until then eating does nothing");
    return;
  }
  const FoodData& food = *card->food();
  // The record lists each food once; a second helping adds its calories to the total again.
  const bool again = Listed(food);
  if (mission) {
    const int mistakesBefore = mission->mistakes();
    mission->ChooseFood(&food);
    if (again && PlayerManager::Instance) PlayerManager::Instance->AddCalories(food.calories);
    if (note) {
      std::string said = Format(food.drink ? drunkText : eatenText, food.foodName);
      if (mission->mistakes() > mistakesBefore) said += " " + unhealthyText;
      if (mission->mistakes() >= mission->maxMistakes) said += " " + exhaustedText;
      note->SetText(said);
    }
  } else {
    ReportWiringOnce("needs 'mission' set in the scene; until then no meal is judged or counted");
  }
  if (plate) plate->Eaten();
  if (events) {
    events->OnFoodEaten.Invoke(food);
  } else {
    ReportWiringOnce("needs 'events' set in the scene; until then the body never hears of a meal");
  }
}

const ComponentType& EatFoodControl::StaticType() {
  static const ComponentType type = Describe<EatFoodControl>("EatFoodControl")
                                        .Field("card", &EatFoodControl::card)
                                        .Field("mission", &EatFoodControl::mission)
                                        .Field("events", &EatFoodControl::events)
                                        .Field("plate", &EatFoodControl::plate)
                                        .Field("note", &EatFoodControl::note)
                                        .Field("eatenText", &EatFoodControl::eatenText)
                                        .Field("drunkText", &EatFoodControl::drunkText)
                                        .Field("unhealthyText", &EatFoodControl::unhealthyText)
                                        .Field("exhaustedText", &EatFoodControl::exhaustedText)
                                        .Operation("Eat", &EatFoodControl::Eat);
  return type;
}

}  // namespace larivex
