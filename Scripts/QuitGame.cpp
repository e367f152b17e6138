/*
 * Offers a single operation, KeluarGame, that passes the request to quit straight on to the
 * platform.
 */
#include "Scripts/QuitGame.h"

#include "platform/core/ComponentType.h"
#include "platform/platform.h"

namespace larivex {

const ComponentType& QuitGame::StaticType() {
  static const ComponentType type =
      Describe<QuitGame>("QuitGame").Operation("KeluarGame", &QuitGame::KeluarGame);
  return type;
}

void QuitGame::KeluarGame() {
  Platform::Quit();
}

}  // namespace larivex
