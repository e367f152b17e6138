// The one door through which game events feed the quests: one operation per goal type, each
// turning its event into an amount for the quest manager, which does all the counting.
#pragma once

#include <string_view>

#include "Scripts/Quest/QuestGoalType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class QuestTrigger : public Component {
  LARIVEX_COMPONENT(QuestTrigger)

 public:
  // The live trigger; empty until the first one is created. Never cleared.
  static Ref<QuestTrigger> Instance;

  void TriggerWalk(float deltaTime);  // seconds walked this frame
  void TriggerBurnCalories(float calories);
  void TriggerMaintainSugar(float amount);  // one per right quiz answer
  void TriggerFinishDay();                  // counts 1
  void TriggerAvoidSugarSpikeFail();        // counts -999
  void TriggerAvoidSugarSpike();            // a day without a spike: counts 1

  static constexpr float kFinishDayAmount = 1.0f;
  static constexpr float kSugarSpikeAmount = -999.0f;

 protected:
  void Awake() override;

 private:
  void Pass(std::string_view operation, QuestGoalType type, float amount);
};

}  // namespace larivex
