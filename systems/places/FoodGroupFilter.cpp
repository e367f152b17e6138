/*
 * Keeps one number, shown_, and makes both the cards and the buttons follow it. Show settles the
 * number, has MarkChosen restyle and relabel the buttons, then switches each card on or off. The
 * order of buttons must match groups, shifted by one for the button that shows everything.
 */
#include "systems/places/FoodGroupFilter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Scripts/FoodCardUI.h"
#include "platform/core/ComponentType.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Text.h"

namespace larivex {

const ComponentType& FoodGroupFilter::StaticType() {
  static const ComponentType type =
      Describe<FoodGroupFilter>("FoodGroupFilter")
          .Field("cards", &FoodGroupFilter::cards)
          .Field("buttonStyle", &FoodGroupFilter::buttonStyle)
          .Field("chosenStyle", &FoodGroupFilter::chosenStyle)
          .Field("chosenWords", &FoodGroupFilter::chosenWords)
          .ReadOnly("shownGroup", &FoodGroupFilter::shownGroup, "press a group's button (Show)")
          .Operation("Show", &FoodGroupFilter::Show);
  return type;
}

// Only the buttons are marked here; the cards stay as the scene has them until Show is called.
void FoodGroupFilter::Start() {
  MarkChosen();
}

void FoodGroupFilter::Show(int group) {
  // With 3 groups, 1 to 3 are kept, while 4 or -1 becomes 0 and shows every card.
  shown_ = group >= 1 && group <= static_cast<int>(groups.size()) ? group : 0;
  MarkChosen();
  if (!cards) return;
  for (const auto& child : cards->children()) {
    const FoodCardUI* card = child->GetComponent<FoodCardUI>();
    // Children that are not food cards, such as a heading, keep their state.
    if (card == nullptr) continue;
    bool in = shown_ == 0;
    if (!in) {
      // Groups count from 1 and the vector from 0, so group 2 reads groups[1]. Foods are matched
      // by address.
      const std::vector<const FoodData*>& foods = groups[static_cast<std::size_t>(shown_ - 1)];
      in = std::find(foods.begin(), foods.end(), card->food()) != foods.end();
    }
    child->SetActive(in);
  }
}

void FoodGroupFilter::MarkChosen() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    Object& button = buttons[i]->object();
    const bool chosen = static_cast<int>(i) == shown_;
    button.SetStyleClass(chosen ? chosenStyle : buttonStyle);
    // The label needs an Accessible, so a button that lacks one gets it here on the first pass.
    Accessible* said = button.GetComponent<Accessible>();
    if (said == nullptr) said = &button.AddComponent<Accessible>();
    // A chosen button showing "Minuman" is labelled "Minuman, dipilih".
    const Text* words = button.GetComponentInChildren<Text>();
    // Unchosen, a button is named by what it shows.
    std::string label = chosen && words != nullptr ? words->text() + ", " + chosenWords : "";
    // An unchanged label ends the work here, so the button is not marked changed for nothing.
    if (said->label == label) continue;
    said->label = std::move(label);
    button.MarkChanged(kChangeWidget);  // a page mirrors a field written only when told
  }
}

}  // namespace larivex
