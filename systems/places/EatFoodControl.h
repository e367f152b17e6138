// The card's "eat" button: the student eats one helping of the card's food. The meal mission
// judges it and the player record counts it, a second helping as much as the first; its place
// on the plate is emptied, the canteen says when the mission thought the choice unhealthy, and
// the day hears of the helping, which the body answers. The day's toast tells what the helping
// brought, from the figures its card shows, and the mission's warning; the card gives a little
// start (a style class for a moment, its motion the page's).
#pragma once

#include <string>

#include "Scripts/FoodCardUI.h"
#include "Scripts/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEvents.h"
#include "systems/day/QuestToast.h"
#include "systems/places/FoodCardFacts.h"
#include "systems/places/PlateChoice.h"

namespace larivex {

class EatFoodControl : public Component {
  LARIVEX_COMPONENT(EatFoodControl)

 public:
  Ref<FoodCardUI> card;         // the card whose food is eaten
  Ref<MissionManager> mission;  // judges every food eaten
  Ref<DayEvents> events;        // hears of every helping
  Ref<PlateChoice> plate;       // the food's place on the plate, emptied once eaten
  Ref<Text> note;               // what the mission said of the choice; optional
  // "{0}" is the food's name.
  std::string eatenText = "{0} dimakan.";
  std::string drunkText = "{0} diminum.";  // for a drink
  std::string unhealthyText = "Pilihan kurang sehat!";
  std::string exhaustedText = "Kesempatan habis!";

  Ref<QuestToast> toast;     // tells the helping and the mission's warning; optional
  Ref<FoodCardFacts> facts;  // the card's glycemic grade, which names the rise
  // "{0}" the food's name, "{1}" its kcal, "{2}" the rise of its grade; the sweet one for a
  // food with added sugar, "{3}" its grams.
  std::string toastText = "🍽️ {0}: +{1} kcal, {2}";
  std::string toastSweetText = "🍽️ {0}: +{1} kcal, 🍬 {3} g gula tambahan, {2}";
  std::string riseLowText = "gula darah naik pelan";
  std::string riseMediumText = "gula darah naik agak cepat";
  std::string riseHighText = "gula darah naik cepat";
  // An unhealthy choice: "{0}" the chances left, "{1}" the mission's allowance.
  std::string warningText = "⚠️ Pilihan kurang sehat! Kesempatan tinggal {0} dari {1}.";
  std::string exhaustedWarningText = "⚠️ Pilihan kurang sehat! Kesempatan habis.";
  std::string eatenStyle = "food-card-eaten";  // on the card for startSeconds after a helping
  float startSeconds = 0.6f;

  // Judges and counts one helping of the card's food, then announces it.
  void Eat();

 protected:
  void Update(float dt) override;

 private:
  void Tell(const FoodData& food, bool unhealthy);
  void StartCard();

  float startLeft = 0.0f;  // seconds the card keeps eatenStyle
};

}  // namespace larivex
