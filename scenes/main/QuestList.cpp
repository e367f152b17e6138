#include "scenes/main/QuestList.h"

#include <string>

#include "Scripts/Quest/QuestItemUI.h"
#include "Scripts/Quest/QuestUIController.h"
#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"

namespace larivex {

namespace {

// One row of the quest list, copied once per quest.
Object& BuildQuestRowTemplate(Engine& engine) {
  Object& row = engine.CreateTemplate("QuestRow");
  QuestItemUI& item = row.AddComponent<QuestItemUI>();
  item.iconImage = &row.CreateChild("Icon").AddComponent<Image>();
  item.titleText = &Label(row, "Title", "");
  item.descText = &Label(row, "Description", "");
  item.progressBar = &Bar(row, "ProgressBar");
  item.progressPercentText = &Label(row, "Percent", "0%");
  Object& check = row.CreateChild("Check");
  item.checkIcon = &check.AddComponent<Image>();
  check.SetActive(false);
  return row;
}

}  // namespace

void BuildQuestList(Engine& engine, Object& canvas, QuestManager& quests,
                    const std::string& title) {
  Object& questPanel = canvas.CreateChild("QuestPanel");
  Label(questPanel, "QuestTitle", title);
  Object& questList = questPanel.CreateChild("QuestList");
  QuestUIController& list = questPanel.AddComponent<QuestUIController>();
  list.questManager = &quests;
  list.questListParent = &questList;
  list.questItemTemplate = &BuildQuestRowTemplate(engine);
}

}  // namespace larivex
