/*
 * Turns each frame's movement into changes of the player's vitals and into walking time for the
 * quests. Update first makes sure the controller, the vitals and three cached parts of the
 * character are there, then applies the movement effects, then looks at the walk animation. The
 * two steps judge movement differently: the effects use ground contact and body velocity, the
 * quest uses the animator's "Speed". All amounts are rates per second scaled by dt, so the totals
 * do not depend on the frame rate.
 */
#include "Scripts/Player/PlayerActivityTracker.h"

#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& PlayerActivityTracker::StaticType() {
  static const ComponentType type =
      Describe<PlayerActivityTracker>("PlayerActivityTracker")
          .Field("controller", &PlayerActivityTracker::controller)
          .Field("vitals", &PlayerActivityTracker::vitals)
          .Field("walkCaloriesBurn", &PlayerActivityTracker::walkCaloriesBurn)
          .Field("sprintCaloriesBurn", &PlayerActivityTracker::sprintCaloriesBurn)
          .Field("walkSugarIncrease", &PlayerActivityTracker::walkSugarIncrease)
          .Field("sprintSugarIncrease", &PlayerActivityTracker::sprintSugarIncrease)
          .Field("walkStaminaDrain", &PlayerActivityTracker::walkStaminaDrain)
          .Field("sprintStaminaDrain", &PlayerActivityTracker::sprintStaminaDrain)
          .Field("idleStaminaRegen", &PlayerActivityTracker::idleStaminaRegen);
  return type;
}

// Runs every frame, but looks the parts up again only while one is missing or when the cached body
// belongs to another object than the controller's. That second test is what notices a controller
// swapped at run time; without it the old character would keep driving the vitals.
bool PlayerActivityTracker::FindCharacterParts() {
  if (controller &&
      (!body_ || !input_ || !animator_ || &body_->object() != &controller->object())) {
    Object& character = controller->object();
    body_ = character.GetComponent<CharacterBody>();
    input_ = character.GetComponent<CharacterInput>();
    animator_ = character.GetComponent<Animator>();
  }
  if (controller && vitals && body_ && input_ && animator_) return true;
  ReportWiringOnce(
      "needs 'controller' (with its CharacterBody, CharacterInput and Animator) and 'vitals' set "
      "in the scene");
  return false;
}

void PlayerActivityTracker::Update(float dt) {
  if (!FindCharacterParts()) return;
  HandleMovementEffects(dt);
  // Needs no ground contact, so a character whose animator still reports a speed above 0.1 in the
  // air feeds the quest while its stamina regenerates.
  if (animator_->GetFloat("Speed") > kWalkAnimationThreshold) {
    if (QuestTrigger::Instance) {
      QuestTrigger::Instance->TriggerWalk(dt);
    } else {
      ReportWiringOnce(
          "no QuestTrigger in the scene, so walking feeds no quest; add a QuestTrigger to the "
          "scene");
    }
    Log::Info("PLAYER WALKING → QUEST TRIGGERED");
  }
}

void PlayerActivityTracker::HandleMovementEffects(float dt) {
  // The velocity counts only on the ground; its vertical part counts too.
  const bool moving = controller->grounded() && body_->velocity().Length() > kMovingSpeedThreshold;
  if (!moving) {
    vitals->ModifyStamina(idleStaminaRegen * dt);
    return;
  }
  // Sprint input is read only after movement is established, so holding sprint while standing
  // still costs nothing. With the default rates and dt 0.02, a walking frame takes 0.03 kcal and
  // 0.04 stamina, a sprinting frame 0.08 kcal and 0.12 stamina.
  const bool sprinting = input_->sprint;
  vitals->ModifyCalories(-((sprinting ? sprintCaloriesBurn : walkCaloriesBurn) * dt));
  vitals->ModifyBloodSugar((sprinting ? sprintSugarIncrease : walkSugarIncrease) * dt);
  vitals->ModifyStamina(-((sprinting ? sprintStaminaDrain : walkStaminaDrain) * dt));
  vitals->ModifyConsistency((sprinting ? kSprintConsistencyGain : kWalkConsistencyGain) * dt);
}

}  // namespace larivex
