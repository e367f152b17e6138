// One row of the quest list: icon, title and description filled once, then the progress bar,
// the percentage and the completion mark following the quest every frame.
#pragma once

#include <string>

#include "Scripts/Quest/QuestInstance.h"
#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {

class QuestItemUI : public Component {
  LARIVEX_COMPONENT(QuestItemUI)

 public:
  Ref<Image> iconImage;           // may be empty: the row then shows no icon
  Ref<Text> titleText;            // the quest's title
  Ref<Text> descText;             // the quest's description
  Ref<Slider> progressBar;        // 0 to 1
  Ref<Text> progressPercentText;  // "38%"
  Ref<Image> checkIcon;           // its object is shown once the quest is completed

  // Binds the row to quest, owned by owner, and fills it. The row stops reading the quest once
  // owner is gone.
  void Setup(QuestInstance& quest, QuestManager& owner);
  // Brings the row up to date if a quest is bound.
  void Refresh();

 protected:
  void Update(float dt) override;

 private:
  void UpdateUI();
  bool QuestAlive();

  QuestInstance* questInstance = nullptr;  // owned by questOwner, not by the row
  Ref<QuestManager> questOwner;
  NumbersShown shownPercent_;
};

}  // namespace larivex
