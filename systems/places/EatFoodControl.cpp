/*
 * Carries one press of the eat button from the mission's verdict to what the student sees. Eat
 * looks up the record and the mission's mistake count before ChooseFood can change them, and
 * compares afterwards; the result goes to the note and, through Tell, to the toast. StartCard and
 * Update share startLeft, which times how long the card keeps its style. Without a mission the
 * judging, the note and the toast are skipped, while the card, the plate and the day's event still
 * follow.
 */
#include "systems/places/EatFoodControl.h"

#include <algorithm>
#include <string>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/StyleClasses.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// Compares addresses, so a food counts as listed only when the record holds this same FoodData
// object. Without a player or its data the answer is false. Eat has to ask before ChooseFood, so
// that the answer concerns earlier helpings and not this one.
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
    // The verdict is read from the change in the count: a rise from 1 to 2 marks this food
    // unhealthy, while 2 before and 2 after does not.
    const int mistakesBefore = mission->mistakes();
    mission->ChooseFood(&food);
    if (again && PlayerManager::Instance) PlayerManager::Instance->AddCalories(food.calories);
    const bool unhealthy = mission->mistakes() > mistakesBefore;
    if (note) {
      std::string said = Format(food.drink ? drunkText : eatenText, food.foodName);
      if (unhealthy) said += " " + unhealthyText;
      // This looks at the total and not at this food, so a healthy choice made after the limit
      // gets these words too.
      if (mission->mistakes() >= mission->maxMistakes) said += " " + exhaustedText;
      note->SetText(said);
    }
    Tell(food, unhealthy);
  } else {
    ReportWiringOnce("needs 'mission' set in the scene; until then no meal is judged or counted");
  }
  StartCard();
  if (plate) plate->Eaten();
  if (events) {
    events->OnFoodEaten.Invoke(food);
  } else {
    ReportWiringOnce("needs 'events' set in the scene; until then the body never hears of a meal");
  }
}

// Reads mission without testing it, so it may be called only where mission is known to be set, as
// in Eat's mission branch.
void EatFoodControl::Tell(const FoodData& food, bool unhealthy) {
  if (!toast) return;
  // The low words also stand when no facts are set to grade the food.
  std::string rise = riseLowText;
  if (facts) {
    switch (facts->GradeOf(food.glycemicImpact)) {
      case FoodCardFacts::Grade::High:
        rise = riseHighText;
        break;
      case FoodCardFacts::Grade::Medium:
        rise = riseMediumText;
        break;
      case FoodCardFacts::Grade::Low:
        break;
    }
  }
  // The figures as the card writes them, so the toast repeats what the card says.
  const bool sweet = food.sugar > 0.0f;
  toast->Tell(Format(sweet ? toastSweetText : toastText, food.foodName, food.calories, rise,
                     RoundToInt(food.sugar)));
  if (!unhealthy) return;
  // With an allowance of 3 and 1 mistake made, 2 chances are left. Mistakes beyond the allowance
  // are held at 0, which picks the exhausted text.
  const int left = std::max(0, mission->maxMistakes - mission->mistakes());
  toast->Warn(left > 0 ? Format(warningText, left, mission->maxMistakes) : exhaustedWarningText);
}

void EatFoodControl::StartCard() {
  if (!card || eatenStyle.empty()) return;
  Object& face = card->object();
  face.SetStyleClass(WithStyleClass(face.styleClass(), eatenStyle, true));
  // Another helping during the start sets the full time again rather than adding to it.
  startLeft = startSeconds;
}

// The style comes off on the one frame where the count passes zero; after that the first test
// returns at once. From 0.6 seconds with frames of 0.25, the count goes 0.35, 0.10, -0.15, so the
// third frame removes it.
void EatFoodControl::Update(float dt) {
  if (startLeft <= 0.0f) return;
  startLeft -= dt;
  if (startLeft > 0.0f || !card) return;
  card->object().SetStyleClass(WithStyleClass(card->object().styleClass(), eatenStyle, false));
}

const ComponentType& EatFoodControl::StaticType() {
  static const ComponentType type =
      Describe<EatFoodControl>("EatFoodControl")
          .Field("card", &EatFoodControl::card)
          .Field("mission", &EatFoodControl::mission)
          .Field("events", &EatFoodControl::events)
          .Field("plate", &EatFoodControl::plate)
          .Field("note", &EatFoodControl::note)
          .Field("eatenText", &EatFoodControl::eatenText)
          .Field("drunkText", &EatFoodControl::drunkText)
          .Field("unhealthyText", &EatFoodControl::unhealthyText)
          .Field("exhaustedText", &EatFoodControl::exhaustedText)
          .Field("toast", &EatFoodControl::toast)
          .Field("facts", &EatFoodControl::facts)
          .Field("toastText", &EatFoodControl::toastText)
          .Field("toastSweetText", &EatFoodControl::toastSweetText)
          .Field("riseLowText", &EatFoodControl::riseLowText)
          .Field("riseMediumText", &EatFoodControl::riseMediumText)
          .Field("riseHighText", &EatFoodControl::riseHighText)
          .Field("warningText", &EatFoodControl::warningText)
          .Field("exhaustedWarningText", &EatFoodControl::exhaustedWarningText)
          .Field("eatenStyle", &EatFoodControl::eatenStyle)
          .Field("startSeconds", &EatFoodControl::startSeconds)
          .Operation("Eat", &EatFoodControl::Eat);
  return type;
}

}  // namespace larivex
