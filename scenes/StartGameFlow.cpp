#include "scenes/StartGameFlow.h"

#include <memory>
#include <string>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "systems/day/DayCount.h"

namespace larivex {

const ComponentType& StartGameFlow::StaticType() {
  static const ComponentType type =
      Describe<StartGameFlow>("StartGameFlow")
          .Field("nameUI", &StartGameFlow::nameUI)
          .Field("reminder", &StartGameFlow::reminder)
          .Field("reminderText", &StartGameFlow::reminderText)
          .Field("refuseBlankName", &StartGameFlow::refuseBlankName)
          .Operation("OnStartPressed", &StartGameFlow::OnStartPressed);
  return type;
}

namespace {

bool Blank(const std::string& name) {
  return !name.empty() && name.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Whatever the student types takes the reminder away: it answered the last press only.
void StartGameFlow::Start() {
  if (!nameUI || !nameUI->nameInput) return;
  nameUI->nameInput->OnValueChanged.Subscribe(*this, [this](const std::string&) { Remind(false); });
}

void StartGameFlow::Remind(bool refused) {
  if (reminder) reminder->SetText(refused ? reminderText : std::string());
}

bool StartGameFlow::OnStartPressed() {
  if (!nameUI) {
    ReportWiringOnce("needs 'nameUI' set in the scene; the start button does nothing");
    return false;
  }
  const std::string typed = nameUI->nameInput ? nameUI->nameInput->text() : std::string();
  if (refuseBlankName && Blank(typed)) {
    Remind(true);
    return false;
  }
  // The form answers only by making a record, so the earlier one is set aside while it runs:
  // a record there afterwards is the form's, and a refusal gets the earlier one back.
  PlayerManager* manager = PlayerManager::Instance.get();
  std::unique_ptr<PlayerData> earlier = manager ? std::move(manager->playerData) : nullptr;
  nameUI->OnClickStart();
  const bool accepted = manager != nullptr && manager->playerData != nullptr;
  if (manager != nullptr && !accepted) manager->playerData = std::move(earlier);
  // Only a missing name is the student's to mend; a scene without a player manager is not.
  if (!accepted) {
    if (typed.empty()) Remind(true);
    return false;
  }
  // A name entered is a new student's first day.
  if (DayCount* count = DayCount::OfPlayer()) count->day = 1;
  engine().LoadScene(nameUI->nextSceneName);
  return true;
}

}  // namespace larivex
