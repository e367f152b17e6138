// The canteen card's "eat" button: the student puts the card's food on the plate (the card's
// pick, saved and counted once in the player record) and eats it, which the meal mission
// judges. Picking and eating share the record's one entry per food, so no order of taps
// counts a food twice. Every helping is announced to the day, which the body answers.
#pragma once

#include "Scripts/FoodCardUI.h"
#include "Scripts/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/DayEvents.h"

namespace larivex {

class EatFoodControl : public Component {
  LARIVEX_COMPONENT(EatFoodControl)

 public:
  Ref<FoodCardUI> card;         // the card whose food is eaten
  Ref<MissionManager> mission;  // judges every food eaten
  Ref<DayEvents> events;        // hears of every helping

  // Picks the card's food if it is not picked yet, hands it to the mission, then announces it.
  void Eat();
};

}  // namespace larivex
