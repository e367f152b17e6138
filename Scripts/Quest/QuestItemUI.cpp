/*
 * Setup binds a row to a quest and to the manager that owns it, writes the title, description and
 * icon once, and leaves the changing parts to UpdateUI. Refresh and Update both ask QuestAlive
 * first, because the quest is held by a plain pointer and only the reference to its manager can
 * tell whether it still exists. Before Setup, both do nothing.
 */
#include "Scripts/Quest/QuestItemUI.h"

#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& QuestItemUI::StaticType() {
  static const ComponentType type =
      Describe<QuestItemUI>("QuestItemUI")
          .Field("iconImage", &QuestItemUI::iconImage)
          .Field("titleText", &QuestItemUI::titleText)
          .Field("descText", &QuestItemUI::descText)
          .Field("progressBar", &QuestItemUI::progressBar)
          .Field("progressPercentText", &QuestItemUI::progressPercentText)
          .Field("checkIcon", &QuestItemUI::checkIcon)
          .Operation("Refresh", &QuestItemUI::Refresh);
  return type;
}

// An unset reference is left out of the filling, not fatal. All but iconImage, which may be empty,
// are gathered into one error line, such as "titleText, checkIcon".
void QuestItemUI::Setup(QuestInstance& quest, QuestManager& owner) {
  questInstance = &quest;
  questOwner = &owner;

  std::string missing;
  const auto note = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  note(static_cast<bool>(titleText), "titleText");
  note(static_cast<bool>(descText), "descText");
  note(static_cast<bool>(progressBar), "progressBar");
  note(static_cast<bool>(progressPercentText), "progressPercentText");
  note(static_cast<bool>(checkIcon), "checkIcon");
  if (!missing.empty())
    Log::Error("QuestItemUI on " + object().Path() + " has no " + missing +
               "; set them on the row template");

  const QuestData* data = quest.data;
  if (titleText) titleText->SetText(data != nullptr ? data->questTitle : "");
  if (descText) descText->SetText(data != nullptr ? data->description : "");
  if (iconImage) {
    if (data != nullptr && !data->icon.empty()) {
      iconImage->SetSprite(data->icon);
      iconImage->SetEnabled(true);
    } else {
      // Switched off so that the row does not show a picture carried over from the template.
      iconImage->SetEnabled(false);
    }
  }
  UpdateUI();
}

void QuestItemUI::Refresh() {
  if (QuestAlive()) UpdateUI();
}

void QuestItemUI::Update(float) {
  if (QuestAlive()) UpdateUI();
}

// UpdateUI reads questInstance unchecked, so call this first. Dropping the pointer makes the loss
// final for this binding; only another Setup revives the row.
bool QuestItemUI::QuestAlive() {
  if (questInstance == nullptr) return false;
  if (questOwner) return true;
  // The manager went with its quests: keep the last state shown.
  questInstance = nullptr;
  return false;
}

void QuestItemUI::UpdateUI() {
  const float progress = questInstance->Progress01();
  if (progressBar) progressBar->SetValue(progress);
  if (progressPercentText) {
    // Rounding can show 100% early: 299 of 300 gives 99.67, shown as 100, while completed is still
    // false. The check mark follows completed, not the percentage.
    const int percent = RoundToInt(progress * 100.0f);
    shownPercent_.Show(*progressPercentText, {percent},
                       [percent] { return Format("{0}%", percent); });
  }
  if (checkIcon) checkIcon->object().SetActive(questInstance->completed);
}

}  // namespace larivex
