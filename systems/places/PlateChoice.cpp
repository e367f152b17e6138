/*
 * Keeps a food's plan in step in three places: the planned_ flag, a 0 or 1 in the preference store
 * under the food's key, and the toggle's label. Toggle and Eaten change it through Store, which
 * updates all three; Restore loads it from the store once.
 */
#include "systems/places/PlateChoice.h"

#include "Scripts/FoodPrefHelper.h"
#include "platform/core/ComponentType.h"
#include "platform/store/PreferenceStore.h"

namespace larivex {

const ComponentType& PlateChoice::StaticType() {
  static const ComponentType type =
      Describe<PlateChoice>("PlateChoice")
          .Field("card", &PlateChoice::card)
          .Field("label", &PlateChoice::label)
          .Field("pickText", &PlateChoice::pickText)
          .Field("cancelText", &PlateChoice::cancelText)
          .ReadOnly("planned", &PlateChoice::planned, "press the card's toggle (Toggle)")
          .Operation("Toggle", &PlateChoice::Toggle);
  return type;
}

std::string PlateChoice::Key(std::string_view foodId) {
  std::string key(kKeyPrefix);
  key += foodId;
  return key;
}

void PlateChoice::KeepOldPickAsPlan(std::string_view foodId) {
  // Clearing the old pick makes a second call return here, so a plan taken back since then is not
  // set again.
  if (!FoodPrefHelper::IsSelected(foodId)) return;
  PreferenceStore::Current().SetInt(Key(foodId), 1);
  FoodPrefHelper::SetSelected(foodId, false);
}

void PlateChoice::Restore() {
  // read_ stays false until the card has a food, so a Restore that comes too early can be
  // repeated.
  if (!read_ && card && card->food() != nullptr) {
    read_ = true;
    planned_ = PreferenceStore::Current().GetInt(Key(card->food()->foodId), 0) == 1;
  }
  Show();
}

void PlateChoice::Toggle() {
  if (!card || card->food() == nullptr) return;
  read_ = true;
  Store(!planned_);
}

void PlateChoice::Eaten() {
  if (planned_) Store(false);
}

void PlateChoice::Store(bool planned) {
  planned_ = planned;
  if (card && card->food() != nullptr)
    PreferenceStore::Current().SetInt(Key(card->food()->foodId), planned ? 1 : 0);
  Show();
}

void PlateChoice::Show() {
  if (!label) return;
  const std::string& text = planned_ ? cancelText : pickText;
  // Repeated Restore calls leave an unchanged label untouched.
  if (label->text() != text) label->SetText(text);
}

}  // namespace larivex
