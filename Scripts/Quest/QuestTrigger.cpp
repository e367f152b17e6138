/*
 * Turns named game events into a quest goal type with an amount and forwards them to the quest
 * manager. Each Trigger operation ends in Pass, which looks the manager up through
 * QuestManager::Instance at that moment. No amount is stored here, so an event sent while there is
 * no manager is reported and lost, not queued.
 */
#include "Scripts/Quest/QuestTrigger.h"

#include <string>

#include "Scripts/Quest/QuestManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {

Ref<QuestTrigger> QuestTrigger::Instance;

const ComponentType& QuestTrigger::StaticType() {
  static const ComponentType type =
      Describe<QuestTrigger>("QuestTrigger")
          .Operation("TriggerWalk", &QuestTrigger::TriggerWalk)
          .Operation("TriggerBurnCalories", &QuestTrigger::TriggerBurnCalories)
          .Operation("TriggerMaintainSugar", &QuestTrigger::TriggerMaintainSugar)
          .Operation("TriggerFinishDay", &QuestTrigger::TriggerFinishDay)
          .Operation("TriggerAvoidSugarSpikeFail", &QuestTrigger::TriggerAvoidSugarSpikeFail)
          .Operation("TriggerAvoidSugarSpike", &QuestTrigger::TriggerAvoidSugarSpike);
  return type;
}

void QuestTrigger::Awake() {
  // The first trigger keeps the role: a later one has its whole object destroyed, not just this
  // component, and leaves Instance alone.
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
}

void QuestTrigger::TriggerWalk(float deltaTime) {
  Log::Info("QuestTrigger: Walk");
  Pass("TriggerWalk", QuestGoalType::WalkTime, deltaTime);
}

void QuestTrigger::TriggerBurnCalories(float calories) {
  Pass("TriggerBurnCalories", QuestGoalType::BurnCalories, calories);
}

void QuestTrigger::TriggerMaintainSugar(float amount) {
  Pass("TriggerMaintainSugar", QuestGoalType::MaintainBloodSugar, amount);
}

void QuestTrigger::TriggerFinishDay() {
  Pass("TriggerFinishDay", QuestGoalType::FinishDayWithStamina, kFinishDayAmount);
}

// Pushes running quests of this type far back: progress 3 becomes -996, and a target of 5 is then
// 1001 spike-free days away. Completed quests are not touched.
void QuestTrigger::TriggerAvoidSugarSpikeFail() {
  Pass("TriggerAvoidSugarSpikeFail", QuestGoalType::AvoidSugarSpike, kSugarSpikeAmount);
}

// Shares kFinishDayAmount with TriggerFinishDay, so changing that constant changes the step of
// both goals.
void QuestTrigger::TriggerAvoidSugarSpike() {
  Pass("TriggerAvoidSugarSpike", QuestGoalType::AvoidSugarSpike, kFinishDayAmount);
}

void QuestTrigger::Pass(std::string_view operation, QuestGoalType type, float amount) {
  if (!QuestManager::Instance) {
    Log::Error("QuestTrigger: no QuestManager in the scene, so " + std::string(operation) +
               " fed no quest; add a QuestManager to the scene");
    return;
  }
  QuestManager::Instance->AddProgress(type, amount);
}

}  // namespace larivex
