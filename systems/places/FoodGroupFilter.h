// The food groups of a panel: a button per group above the cards shows that group's cards
// alone, so any food is one tap and a short swipe away, and one more button shows every card
// again. The chosen button wears its own style, and a screen reader hears it chosen.
#pragma once

#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace larivex {

class FoodGroupFilter : public Component {
  LARIVEX_COMPONENT(FoodGroupFilter)

 public:
  Ref<Object> cards;  // the cards' parent: each child with a FoodCardUI is a card
  // The foods of each group, in the order of the buttons after the first.
  std::vector<std::vector<const FoodData*>> groups;
  // The button that shows every card, then one per group.
  std::vector<Ref<Button>> buttons;
  std::string buttonStyle = "card-group-chip";
  std::string chosenStyle = "card-group-chip card-group-chip-on";
  // Said after the chosen button's words, which only its looks show otherwise.
  std::string chosenWords = "dipilih";

  // 0: every card; 1..groups: that group's cards alone.
  int shownGroup() const { return shown_; }
  // Shows group (1..groups), or every card for 0 or a number of no group.
  void Show(int group);

 protected:
  void Start() override;

 private:
  void MarkChosen();

  int shown_ = 0;
};

}  // namespace larivex
