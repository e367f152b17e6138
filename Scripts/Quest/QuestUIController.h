// The quest list: before its first frame it makes one row per running quest of its manager,
// from a row template, and then asks every row to follow its quest each frame.
#pragma once

#include <vector>

#include "Scripts/Quest/QuestItemUI.h"
#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

class QuestUIController : public Component {
  LARIVEX_COMPONENT(QuestUIController)

 public:
  Ref<QuestManager> questManager;  // whose quests are listed (not QuestManager::Instance)
  Ref<Object> questListParent;     // the rows become its children; any child it has is cleared
  Ref<Object> questItemTemplate;   // one row, with a QuestItemUI on its top object

  int rowCount() const { return static_cast<int>(uiItems.size()); }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void BuildUI();
  void ClearUI();

  std::vector<Ref<QuestItemUI>> uiItems;  // in the order of the quests
};

}  // namespace larivex
