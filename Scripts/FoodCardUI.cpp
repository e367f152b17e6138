/*
 * Keeps three things in step for one food: the card's isSelected flag, the saved pick and the
 * player record. Setup loads the flag from the saved pick and, if it is set, adds the food to the
 * record; OnToggleFood flips the flag and pushes the result to both. UpdateIconVisual draws from
 * the flag alone and so runs last on either path. Setup must come first, since a toggle needs a
 * food. Without a PlayerManager the pick is still saved and drawn, and only the record is left
 * out.
 */
#include "Scripts/FoodCardUI.h"

#include <string>

#include "Scripts/FoodPrefHelper.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

constexpr const char* kNoPlayerManager =
    "there is no PlayerManager, so the pick is saved but the player record does not count it; "
    "start the game from the start screen, which makes one";

}  // namespace

const ComponentType& FoodCardUI::StaticType() {
  static const ComponentType type =
      Describe<FoodCardUI>("FoodCardUI")
          .Field("foodImage", &FoodCardUI::foodImage)
          .Field("foodNameText", &FoodCardUI::foodNameText)
          .Field("caloriesText", &FoodCardUI::caloriesText)
          .Field("carbText", &FoodCardUI::carbText)
          .Field("proteinText", &FoodCardUI::proteinText)
          .Field("fatText", &FoodCardUI::fatText)
          .Field("selectButton", &FoodCardUI::selectButton)
          .Field("buttonText", &FoodCardUI::buttonText)
          .Field("iconImage", &FoodCardUI::iconImage)
          .Field("enabledSprite", &FoodCardUI::enabledSprite)
          .Field("disabledSprite", &FoodCardUI::disabledSprite)
          .ReadOnly("foodData", &FoodCardUI::foodData, "the food list sets it up with Setup")
          .ReadOnly("isSelected", &FoodCardUI::isSelected, "call OnToggleFood")
          .Operation("Setup", &FoodCardUI::Setup)
          .Operation("OnToggleFood", &FoodCardUI::OnToggleFood);
  return type;
}

void FoodCardUI::Setup(const FoodData* data) {
  // Returning here leaves the card's earlier food and pick, if it had them, as they were.
  if (data == nullptr) {
    ReportWiringOnce("Setup was given no FoodData record, so the card shows no food");
    return;
  }
  foodData = data;

  std::string missing;
  // Collects the missing references so that a single report names them all: without carbText and
  // fatText it begins "has no carbText, fatText". The optional buttonText and iconImage are not
  // asked for.
  const auto note = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  note(static_cast<bool>(foodImage), "foodImage");
  note(static_cast<bool>(foodNameText), "foodNameText");
  note(static_cast<bool>(caloriesText), "caloriesText");
  note(static_cast<bool>(carbText), "carbText");
  note(static_cast<bool>(proteinText), "proteinText");
  note(static_cast<bool>(fatText), "fatText");
  if (!missing.empty()) ReportWiringOnce("has no " + missing + "; set them on the card template");

  if (foodImage) foodImage->SetSprite(data->foodImage);
  if (foodNameText) foodNameText->SetText(data->foodName);
  if (caloriesText) caloriesText->SetText(Format("{0} kcal", data->calories));
  if (carbText) carbText->SetText(Format("🍞 {0} g", data->carbohydrates));
  if (proteinText) proteinText->SetText(Format("💪 {0} g", data->protein));
  if (fatText) fatText->SetText(Format("🧈 {0} g", data->fat));

  isSelected = FoodPrefHelper::IsSelected(data->foodId);
  // AddToRecord passes on the foodData member, not this method's argument, so the member has to be
  // set before this point.
  if (isSelected) AddToRecord();
  UpdateIconVisual();
}

void FoodCardUI::OnToggleFood() {
  if (foodData == nullptr) {
    ReportWiringOnce("OnToggleFood came before Setup gave the card a food, so nothing was picked");
    return;
  }
  isSelected = !isSelected;
  // Saved before the record changes; the card's own state decides which way the record goes.
  FoodPrefHelper::SetSelected(foodData->foodId, isSelected);
  if (isSelected) {
    AddToRecord();
  } else {
    RemoveFromRecord();
  }
  UpdateIconVisual();
}

// The icon shows the present state, while the label names what a press will do: a picked card
// reads "Batal", an unpicked one "Pilih".
void FoodCardUI::UpdateIconVisual() {
  if (iconImage) iconImage->SetSprite(isSelected ? enabledSprite : disabledSprite);
  if (buttonText) buttonText->SetText(isSelected ? "Batal" : "Pilih");
}

void FoodCardUI::AddToRecord() {
  // Looked up on every call, so a manager that appears after Setup is used by the next toggle.
  if (!PlayerManager::Instance) {
    ReportWiringOnce(kNoPlayerManager);
    return;
  }
  PlayerManager::Instance->AddFoodHistory(foodData);
}

void FoodCardUI::RemoveFromRecord() {
  // OnToggleFood has already saved the pick as cleared by now, so leaving early skips only the
  // change to the record.
  if (!PlayerManager::Instance) {
    ReportWiringOnce(kNoPlayerManager);
    return;
  }
  PlayerManager::Instance->RemoveFoodHistory(foodData);
}

}  // namespace larivex
