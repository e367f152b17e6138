// The card's "eat" button: the student eats one helping of the card's food. The meal mission
// judges it and the player record counts it, a second helping as much as the first; its place
// on the plate is emptied, the canteen says when the mission thought the choice unhealthy, and
// the day hears of the helping, which the body answers.
#pragma once

#include <string>

#include "Scripts/FoodCardUI.h"
#include "Scripts/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEvents.h"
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

  // Judges and counts one helping of the card's food, then announces it.
  void Eat();
};

}  // namespace larivex
