// The quit button's component: leaving the game is the platform's to do (the simulator ends
// its run, the browser shows its goodbye screen).
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class QuitGame : public Component {
  LARIVEX_COMPONENT(QuitGame)

 public:
  void KeluarGame();
};

}  // namespace larivex
