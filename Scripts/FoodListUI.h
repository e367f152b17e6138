// The food catalogue: before its first frame it makes one card per listed food, in order, from
// a card template, and hands each card its food. It never rebuilds, reorders or removes them.
#pragma once

#include <vector>

#include "Scripts/FoodCardUI.h"
#include "Scripts/FoodData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

class FoodListUI : public Component {
  LARIVEX_COMPONENT(FoodListUI)

 public:
  std::vector<const FoodData*> foodList;  // in display order; an empty entry gets no card
  Ref<Object> contentParent;              // the cards become its last children
  Ref<FoodCardUI> foodCardTemplate;       // copied, with its object, once per food

  int cardCount() const { return static_cast<int>(cards.size()); }

 protected:
  void Start() override;

 private:
  void PopulateFoodList();

  std::vector<Ref<FoodCardUI>> cards;  // in the order of foodList
};

}  // namespace larivex
