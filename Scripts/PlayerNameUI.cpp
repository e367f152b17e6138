/*
 * Starts a game record from the name typed on the start screen. The click handler checks the name,
 * then the manager, and only then calls InitPlayer, so a refused click leaves an existing record
 * as it was.
 */
#include "Scripts/PlayerNameUI.h"

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& PlayerNameUI::StaticType() {
  static const ComponentType type = Describe<PlayerNameUI>("PlayerNameUI")
                                        .Field("nameInput", &PlayerNameUI::nameInput)
                                        .Field("startTime", &PlayerNameUI::startTime)
                                        .Field("nextSceneName", &PlayerNameUI::nextSceneName)
                                        .Operation("OnClickStart", &PlayerNameUI::OnClickStart);
  return type;
}

void PlayerNameUI::OnClickStart() {
  // An unset input field counts as an empty name and takes the same exit below.
  const std::string name = nameInput ? nameInput->text() : std::string();
  if (name.empty()) {
    Log::Info("Nama belum diisi!");
    return;
  }
  if (!PlayerManager::Instance) {
    Log::Error("PlayerNameUI on " + object().Path() +
               ": no PlayerManager in the scene; add one to the start scene");
    return;
  }
  // Each accepted click replaces the record, so a repeated one begins again with the full
  // startTime.
  PlayerManager::Instance->InitPlayer(name, startTime);
}

}  // namespace larivex
