// The header over the game: the player's name, the calorie total and the minutes left,
// read from the player record every frame.
#pragma once

#include <string>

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
  // The time text: "{0}" the whole minutes left, "{1}" the seconds beyond them.
  std::string timeFormat = "Waktu: {0:00}:{1:00}";

 protected:
  void Update(float dt) override;

 private:
  NumbersShown shownCalories_;
  NumbersShown shownTime_;
  std::string shownTimeFormat_;  // the format shownTime_ wrote with
};

}  // namespace larivex
