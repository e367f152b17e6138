/*
 * Start builds the list once through BuildUI, and Update then refreshes the rows it made. BuildUI
 * checks its references, clears the parent, and copies the template once for each quest present at
 * that moment, binding each copy through Setup. A quest added afterwards gets no row, since
 * nothing here builds the list again.
 */
#include "Scripts/Quest/QuestUIController.h"

#include <memory>
#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& QuestUIController::StaticType() {
  static const ComponentType type =
      Describe<QuestUIController>("QuestUIController")
          .Field("questManager", &QuestUIController::questManager)
          .Field("questListParent", &QuestUIController::questListParent)
          .Field("questItemTemplate", &QuestUIController::questItemTemplate)
          .ReadOnly("rowCount", &QuestUIController::rowCount,
                    "it follows the quest manager's quests");
  return type;
}

void QuestUIController::Start() {
  BuildUI();
}

void QuestUIController::Update(float) {
  for (const Ref<QuestItemUI>& row : uiItems)
    if (row) row->Refresh();
}

void QuestUIController::BuildUI() {
  const std::string where = "QuestUIController on " + object().Path();
  if (!questListParent) {
    Log::Error(where + " has no questListParent, so no quest rows were made; set it in the scene");
    return;
  }
  // Clearing comes before the remaining checks, so children placed under the parent beforehand do
  // not pass for quests when the manager or template is missing.
  ClearUI();
  if (!questManager) {
    Log::Error(where + " has no questManager, so no quest rows were made; set it in the scene");
    return;
  }
  if (!questItemTemplate) {
    Log::Error(where +
               " has no questItemTemplate, so no quest rows were made; set it in the scene");
    return;
  }
  // Tested on the template before any copy is made, so a wrong template gives one error instead of
  // one for each quest and leaves no useless copies behind.
  if (questItemTemplate->GetComponent<QuestItemUI>() == nullptr) {
    Log::Error(where + ": the row template " + questItemTemplate->Path() +
               " has no QuestItemUI on its top object, so no quest rows were made");
    return;
  }
  // By index: a new row's Awake may add quests, which get no row.
  const std::size_t count = questManager->activeQuests.size();
  // Both references are tested again on each pass, because code run by a new row could destroy the
  // manager or the parent.
  for (std::size_t i = 0; i < count && questManager && questListParent; ++i) {
    // The address stays valid even if the vector grows during Instantiate, since the vector holds
    // pointers to the quests and not the quests themselves.
    QuestInstance* quest = questManager->activeQuests[i].get();
    if (quest == nullptr) continue;
    Object* copy = engine().Instantiate(*questItemTemplate, *questListParent);
    if (copy == nullptr) continue;  // the engine has said why
    // Numbered, so every row has a path of its own for the tools and the page.
    copy->SetName(copy->name() + std::to_string(uiItems.size() + 1));
    QuestItemUI* row = copy->GetComponent<QuestItemUI>();
    if (row == nullptr) continue;
    row->Setup(*quest, *questManager);
    uiItems.emplace_back(row);
  }
}

// Needs a questListParent, which BuildUI has checked. The row references go too, so rowCount
// starts again at 0 and numbering at 1.
void QuestUIController::ClearUI() {
  for (const std::unique_ptr<Object>& child : questListParent->children()) engine().Destroy(*child);
  uiItems.clear();
}

}  // namespace larivex
