// Moves the game from the start screen into the day: the start button runs the name form,
// and once the form has made a new player record the follow-up scene is loaded. An empty
// name makes no record, so the start screen stays.
#pragma once

#include "Scripts/PlayerNameUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class StartGameFlow : public Component {
  LARIVEX_COMPONENT(StartGameFlow)

 public:
  Ref<PlayerNameUI> nameUI;

  // Runs the form; true when it accepted the name, and then the follow-up scene is asked for.
  // A refused name leaves the earlier record as it was.
  bool OnStartPressed();
};

}  // namespace larivex
