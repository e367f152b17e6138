#include "scenes/StartGameFlow.h"

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

const ComponentType& StartGameFlow::StaticType() {
  static const ComponentType type =
      Describe<StartGameFlow>("StartGameFlow")
          .Field("nameUI", &StartGameFlow::nameUI)
          .Operation("OnStartPressed", &StartGameFlow::OnStartPressed);
  return type;
}

void StartGameFlow::OnStartPressed() {
  if (!nameUI) return;
  const auto currentRecord = []() -> const PlayerData* {
    return PlayerManager::Instance ? PlayerManager::Instance->playerData.get() : nullptr;
  };
  const PlayerData* before = currentRecord();
  nameUI->OnClickStart();
  // A new record is a new allocation made while the old one still lived, so the
  // addresses differ exactly when the form accepted the name.
  const PlayerData* after = currentRecord();
  if (after != nullptr && after != before) engine().LoadScene(nameUI->nextSceneName);
}

}  // namespace larivex
