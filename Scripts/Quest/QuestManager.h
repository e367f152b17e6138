// The scene's running quests. Every game event arrives as a goal type with an amount; the
// manager adds it to each unfinished quest of that type, logs each step, and pays a quest's
// consistency reward into the vitals in the call that completes it.
#pragma once

#include <memory>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestGoalType.h"
#include "Scripts/Quest/QuestInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace larivex {

class QuestManager : public Component {
  LARIVEX_COMPONENT(QuestManager)

 public:
  // The manager created last; the triggers reach it here. Never cleared.
  static Ref<QuestManager> Instance;

  Ref<PlayerVitals> vitals;  // receives the consistency rewards
  // The running quests, finished ones included, in order. Each quest keeps its address for
  // the manager's life, so the quest list's rows can refer to it; nothing removes entries.
  std::vector<std::unique_ptr<QuestInstance>> activeQuests;
  // After a quest is completed and its reward paid, once per quest, with the quest.
  Event<const QuestInstance&> OnQuestCompleted;

  QuestManager() = default;
  // Owns its quests; a copy would have to share or duplicate them.
  QuestManager(const QuestManager&) = delete;

  // Appends a new quest for the record; the same record twice gives two quests.
  void AddQuest(const QuestData* questData);
  // Adds value to every unfinished quest of type, in list order.
  void AddProgress(QuestGoalType type, float value);

 protected:
  void Awake() override;

 private:
  void GiveReward(const QuestInstance& quest);

  bool reportedMissingRecord = false;
};

}  // namespace larivex
