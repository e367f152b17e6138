#include "scenes/StartGameFlow.h"

#include <memory>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "systems/day/DayCount.h"

namespace larivex {

const ComponentType& StartGameFlow::StaticType() {
  static const ComponentType type =
      Describe<StartGameFlow>("StartGameFlow")
          .Field("nameUI", &StartGameFlow::nameUI)
          .Operation("OnStartPressed", &StartGameFlow::OnStartPressed);
  return type;
}

bool StartGameFlow::OnStartPressed() {
  if (!nameUI) {
    ReportWiringOnce("needs 'nameUI' set in the scene; the start button does nothing");
    return false;
  }
  // The form answers only by making a record, so the earlier one is set aside while it runs:
  // a record there afterwards is the form's, and a refusal gets the earlier one back.
  PlayerManager* manager = PlayerManager::Instance.get();
  std::unique_ptr<PlayerData> earlier = manager ? std::move(manager->playerData) : nullptr;
  nameUI->OnClickStart();
  const bool accepted = manager != nullptr && manager->playerData != nullptr;
  if (manager != nullptr && !accepted) manager->playerData = std::move(earlier);
  if (!accepted) return false;
  // A name entered is a new student's first day.
  if (DayCount* count = DayCount::OfPlayer()) count->day = 1;
  engine().LoadScene(nameUI->nextSceneName);
  return true;
}

}  // namespace larivex
