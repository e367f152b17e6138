// A finished quest says so for a moment over the world, so the player sees it with the quest
// list folded too. It watches the quests' own completion marks; quests finished within the
// same stretch wait their turn, each shown for showSeconds.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class QuestToast : public Component {
  LARIVEX_COMPONENT(QuestToast)

 public:
  Ref<QuestManager> quests;  // whose quests are watched
  Ref<Object> toast;         // shown while a completion is told
  Ref<Text> toastText;       // the completion: text with "{0}" for the quest's title
  std::string text = "Misi selesai: {0}";
  float showSeconds = 4.0f;

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void ShowNext();

  std::vector<bool> told;           // per quest, in list order: its completion is known
  std::deque<std::string> waiting;  // titles of finished quests not shown yet
  float shownFor = 0.0f;            // seconds the current toast has been up
  bool showing = false;
};

}  // namespace larivex
