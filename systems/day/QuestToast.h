// The day's one toast: a moment's banner over the world, so the player sees it with the
// panels folded too. It tells each finished quest, watching the quests' own completion marks,
// and whatever else the scene tells it (what a helping brought, what an activity took, the
// meal mission's warning). Toasts wait their turn, each shown for showSeconds; one that
// another waits behind goes after minSeconds, so a quick run of taps is not told for long.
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
  Ref<QuestManager> quests;  // whose quests are watched; optional for the other toasts
  Ref<Object> toast;         // shown while a toast is told
  Ref<Text> toastText;       // the toast's words; a completion's from text
  std::string text = "Misi selesai: {0}";  // "{0}" the quest's title
  float showSeconds = 4.0f;
  float minSeconds = 1.5f;

  // A ready text, told in its turn; Warn gives it the warning look.
  void Tell(std::string told);
  void Warn(std::string told);

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  struct Waiting {
    std::string text;
    bool warning = false;
  };
  void ShowNext();

  std::vector<bool> told;       // per quest, in list order: its completion is known
  std::deque<Waiting> waiting;  // toasts not shown yet
  float shownFor = 0.0f;        // seconds the current toast has been up
  bool showing = false;
};

}  // namespace larivex
