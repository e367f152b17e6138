/*
 * Turns the scene's list of foods into cards in one pass, begun by Start. Each usable entry takes
 * the same path: the template's object is copied under contentParent, the copy is named, its
 * FoodCardUI is found and given the food, and the card is remembered. An entry that fails on the
 * way is passed over and the loop goes on, so there can be fewer cards than foods.
 */
#include "Scripts/FoodListUI.h"

#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

const ComponentType& FoodListUI::StaticType() {
  static const ComponentType type =
      Describe<FoodListUI>("FoodListUI")
          .Field("contentParent", &FoodListUI::contentParent)
          .Field("foodCardTemplate", &FoodListUI::foodCardTemplate)
          .ReadOnly(
              "foodCount",
              [](const FoodListUI& list) { return static_cast<int>(list.foodList.size()); },
              "the scene lists the foods")
          .ReadOnly("cardCount", &FoodListUI::cardCount,
                    "the list makes one card per food before its first frame");
  return type;
}

void FoodListUI::Start() {
  PopulateFoodList();
}

void FoodListUI::PopulateFoodList() {
  if (!contentParent) {
    ReportWiringOnce("has no contentParent, so no food cards were made; set it in the scene");
    return;
  }
  if (!foodCardTemplate) {
    ReportWiringOnce("has no foodCardTemplate, so no food cards were made; set it in the scene");
    return;
  }
  // Both references are tested on every turn, not just before the loop, so it ends if either
  // becomes empty while cards are being made.
  for (std::size_t i = 0; i < foodList.size() && contentParent && foodCardTemplate; ++i) {
    const FoodData* food = foodList[i];
    if (food == nullptr) {
      ReportWiringOnce("entry " + std::to_string(i) +
                       " of foodList has no FoodData record and gets no card; give every entry "
                       "a record");
      continue;
    }
    Object* copy = engine().Instantiate(foodCardTemplate->object(), *contentParent);
    if (copy == nullptr) continue;  // the engine has said why
    // Numbered, so every card has a path of its own for the tools and the page.
    copy->SetName(copy->name() + std::to_string(cards.size() + 1));
    FoodCardUI* card = copy->GetComponent<FoodCardUI>();
    if (card == nullptr) continue;
    card->Setup(food);
    // The count grows only here, so the numbers in the names follow the cards kept, not the list
    // positions: for a food, an empty entry and another food, the copies end in 1 and 2.
    cards.emplace_back(card);
  }
}

}  // namespace larivex
