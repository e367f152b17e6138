#include "scenes/EatFoodControl.h"

#include "platform/core/ComponentType.h"

namespace larivex {

void EatFoodControl::Eat() {
  if (!card || card->food() == nullptr) {
    ReportWiringOnce(
        "needs 'card' set in the scene, with its food; until then eating does nothing");
    return;
  }
  // The pick comes first: the card saves it and counts the food, so the mission's own
  // recording finds the food already listed and adds nothing.
  if (!card->selected()) card->OnToggleFood();
  if (mission) {
    mission->ChooseFood(card->food());
  } else {
    ReportWiringOnce("needs 'mission' set in the scene; until then no meal is judged");
  }
  if (events) {
    events->OnFoodEaten.Invoke(*card->food());
  } else {
    ReportWiringOnce("needs 'events' set in the scene; until then the body never hears of a meal");
  }
}

const ComponentType& EatFoodControl::StaticType() {
  static const ComponentType type = Describe<EatFoodControl>("EatFoodControl")
                                        .Field("card", &EatFoodControl::card)
                                        .Field("mission", &EatFoodControl::mission)
                                        .Field("events", &EatFoodControl::events)
                                        .Operation("Eat", &EatFoodControl::Eat);
  return type;
}

}  // namespace larivex
