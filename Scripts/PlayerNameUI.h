// The start screen's name form: the start button makes a new player record with the typed
// name and the configured time budget.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

namespace larivex {

class PlayerNameUI : public Component {
  LARIVEX_COMPONENT(PlayerNameUI)

 public:
  Ref<InputField> nameInput;                // where the player types the name
  float startTime = 480.0f;                 // minutes the new record starts with
  std::string nextSceneName = "MainScene";  // the scene meant to follow the start screen

  void OnClickStart();
};

}  // namespace larivex
