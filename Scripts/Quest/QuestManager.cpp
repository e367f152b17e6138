/*
 * Keeps the scene's list of quests and moves them toward their targets. AddQuest appends to the
 * list; AddProgress runs one event's amount through it, and the call that completes a quest first
 * hands it to GiveReward and then announces it through OnQuestCompleted. Awake makes the manager
 * reachable through the static Instance, so it must have run before the quest triggers can pass
 * anything on.
 */
#include "Scripts/Quest/QuestManager.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

Ref<QuestManager> QuestManager::Instance;

const ComponentType& QuestManager::StaticType() {
  static const ComponentType type =
      Describe<QuestManager>("QuestManager")
          .Field("vitals", &QuestManager::vitals)
          .ReadOnly(
              "questCount",
              [](const QuestManager& m) { return static_cast<int>(m.activeQuests.size()); },
              "call AddQuest")
          .ReadOnly(
              "completedCount",
              [](const QuestManager& m) {
                int count = 0;
                for (const auto& quest : m.activeQuests)
                  if (quest && quest->completed) ++count;
                return count;
              },
              "call AddProgress")
          .Operation("AddQuest", &QuestManager::AddQuest)
          .Operation("AddProgress", &QuestManager::AddProgress);
  return type;
}

void QuestManager::Awake() {
  Instance = this;
}

void QuestManager::AddQuest(const QuestData* questData) {
  if (questData == nullptr) {
    Log::Error("QuestManager: AddQuest was given no QuestData record, so no quest was added");
    return;
  }
  activeQuests.push_back(std::make_unique<QuestInstance>(questData));
}

void QuestManager::AddProgress(QuestGoalType type, float value) {
  // Walking calls this every frame; its lines are built only for a reader.
  const bool logged = Log::Wanted(LogLevel::Info);
  if (logged) Log::Info(Format("QuestManager: {0} +{1}", type, value));
  // By index over the quests present now: a reward's listeners may add quests meanwhile.
  const std::size_t count = activeQuests.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Listeners may grow the vector and move its elements, but the quest itself stays put on the
    // heap, so this pointer and the reference below outlast an AddQuest.
    QuestInstance* entry = activeQuests[i].get();
    if (entry == nullptr || entry->data == nullptr) {
      if (!reportedMissingRecord) {
        reportedMissingRecord = true;
        Log::Error("QuestManager: an entry of activeQuests on " + object().Path() +
                   " has no QuestData record and is skipped; give every entry a record");
      }
      continue;
    }
    QuestInstance& quest = *entry;
    // A completed quest is passed over here, so its reward is paid once even if a listener calls
    // AddProgress again. With a target of 3 and progress at 2, a value of 1 completes it; the next
    // value no longer reaches it.
    if (quest.completed || quest.data->goalType != type) continue;
    quest.AddProgress(value);
    if (logged) {
      Log::Info(Format("Quest [{0}] Progress: {1}/{2}", quest.data->questTitle,
                       quest.currentProgress, quest.data->targetValue));
    }
    if (quest.completed) {
      GiveReward(quest);
      OnQuestCompleted.Invoke(quest);
    }
  }
}

void QuestManager::GiveReward(const QuestInstance& quest) {
  Log::Info("Quest Completed: " + quest.data->questTitle);
  // Without vitals the quest stays completed and OnQuestCompleted still fires; the reward is not
  // made up later, because completed quests are not visited again.
  if (!vitals) {
    Log::Error("QuestManager: vitals is not set on " + object().Path() +
               ", so the consistency reward of \"" + quest.data->questTitle +
               "\" was not paid; set QuestManager.vitals in the scene");
    return;
  }
  vitals->ModifyConsistency(static_cast<float>(quest.data->rewardConsistency));
}

}  // namespace larivex
