#include "scenes/main/QuestList.h"

#include <string>

#include "Scripts/Quest/QuestItemUI.h"
#include "Scripts/Quest/QuestUIController.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"
#include "systems/day/QuestToast.h"

namespace larivex {

namespace {

// One row of the quest list, copied once per quest.
Object& BuildQuestRowTemplate(Engine& engine) {
  Object& row = engine.CreateTemplate("QuestRow");
  row.SetStyleClass("quest-row");
  QuestItemUI& item = row.AddComponent<QuestItemUI>();
  Object& icon = row.CreateChild("Icon");
  icon.SetStyleClass("quest-row-icon");
  item.iconImage = &icon.AddComponent<Image>();
  item.titleText = &Label(row, "Title", "", "quest-row-title");
  item.descText = &Label(row, "Description", "", "quest-row-description");
  item.progressBar = &Bar(row, "ProgressBar", "quest-row-bar");
  NameBy(item.progressBar->object(), *item.titleText);
  item.progressPercentText = &Label(row, "Percent", "0%", "quest-row-percent");
  Object& check = row.CreateChild("Check");
  check.SetStyleClass("quest-row-check");
  item.checkIcon = &check.AddComponent<Image>();
  check.SetActive(false);
  return row;
}

}  // namespace

QuestToast& BuildQuestList(Engine& engine, Object& canvas, QuestManager& quests,
                           const std::string& title, const std::string& doneText) {
  // Folds on small screens, so the world stays in view.
  Object& questPanel = MakePanel(canvas, "QuestPanel", "quest-panel", true);
  TitledRegion(questPanel, Label(questPanel, "QuestTitle", title, "quest-panel-title"), 2);
  Object& questList = questPanel.CreateChild("QuestList");
  questList.SetStyleClass("quest-list");
  QuestUIController& list = questPanel.AddComponent<QuestUIController>();
  list.questManager = &quests;
  list.questListParent = &questList;
  list.questItemTemplate = &BuildQuestRowTemplate(engine);

  // The list is folded on a phone most of the time: a finished quest also shows on its own,
  // for a moment, in the day's one toast, which tells what other actions did too. Its keeper lives
  // on the panel, which is never hidden. A screen reader hears it from a status line that is always
  // there: one that appears with its words is not heard.
  Object& news = canvas.CreateChild("QuestNews");
  news.AddComponent<Accessible>().live = true;
  Object& toastPanel = MakePanel(news, "QuestToast", "quest-toast");
  Text& toastText = Label(toastPanel, "Text", "", "quest-toast-text");
  toastPanel.SetActive(false);
  QuestToast& toast = questPanel.AddComponent<QuestToast>();
  toast.quests = &quests;
  toast.toast = &toastPanel;
  toast.toastText = &toastText;
  toast.text = doneText;
  return toast;
}

}  // namespace larivex
