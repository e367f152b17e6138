// One card of the food catalogue: the food's picture, name, calories and nutrients, and a toggle
// between picked and not. A pick is saved under the food's id and counted in the player record;
// a card set up for a food saved as picked counts it again in this run's record.
#pragma once

#include <string>

#include "Scripts/FoodData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace larivex {

class FoodCardUI : public Component {
  LARIVEX_COMPONENT(FoodCardUI)

 public:
  Ref<Image> foodImage;        // the food's picture
  Ref<Text> foodNameText;      // the food's name
  Ref<Text> caloriesText;      // "95 kcal"
  Ref<Text> carbText;          // carbohydrates, "🍞 12.5 g"
  Ref<Text> proteinText;       // "💪 3 g"
  Ref<Text> fatText;           // "🧈 1 g"
  Ref<Button> selectButton;    // the control the scene binds to OnToggleFood; not used here
  Ref<Text> buttonText;        // "Pilih" or "Batal"; may be empty
  Ref<Image> iconImage;        // the selection icon; may be empty
  std::string enabledSprite;   // icon picture while picked, relative to the content folder
  std::string disabledSprite;  // icon picture while not picked

  // Shows data and takes its saved pick; a saved pick is added to the player record.
  void Setup(const FoodData* data);
  // Flips the pick: saves it, then adds the food to the player record or takes it off.
  void OnToggleFood();

  const FoodData* food() const { return foodData; }
  bool selected() const { return isSelected; }

 private:
  void UpdateIconVisual();
  void AddToRecord();
  void RemoveFromRecord();

  const FoodData* foodData = nullptr;  // authored, outlives the card
  bool isSelected = false;
};

}  // namespace larivex
