// The header over the game: the player's name, the calorie total and the minutes left,
// read from the player record every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class PlayerHUD : public Component {
  LARIVEX_COMPONENT(PlayerHUD)

 public:
  Ref<Text> nameText;
  Ref<Text> calorieText;
  Ref<Text> timeText;

 protected:
  void Update(float dt) override;

 private:
  NumbersShown shownCalories_;
  NumbersShown shownTime_;
};

}  // namespace larivex
