// What moving does to the body: walking and sprinting on the ground burn calories, raise
// blood sugar, drain stamina and build consistency; any other frame restores stamina. A
// running walk animation also counts toward the walking quests.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "platform/character/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class PlayerActivityTracker : public Component {
  LARIVEX_COMPONENT(PlayerActivityTracker)

 public:
  Ref<ThirdPersonController> controller;  // the player's character
  Ref<PlayerVitals> vitals;               // receives the effects

  float walkCaloriesBurn = 1.5f;     // kcal per second of walking
  float sprintCaloriesBurn = 4.0f;   // kcal per second of sprinting
  float walkSugarIncrease = 0.2f;    // blood sugar per second of walking
  float sprintSugarIncrease = 0.6f;  // blood sugar per second of sprinting
  float walkStaminaDrain = 2.0f;     // stamina per second of walking
  float sprintStaminaDrain = 6.0f;   // stamina per second of sprinting
  float idleStaminaRegen = 3.0f;     // stamina per second when not moving

  static constexpr float kMovingSpeedThreshold = 0.1f;    // units per second, exclusive
  static constexpr float kSprintConsistencyGain = 0.1f;   // per second
  static constexpr float kWalkConsistencyGain = 0.05f;    // per second
  static constexpr float kWalkAnimationThreshold = 0.1f;  // animator "Speed", exclusive

 protected:
  void Update(float dt) override;

 private:
  void HandleMovementEffects(float dt);
  bool FindCharacterParts();

  Ref<CharacterBody> body_;
  Ref<CharacterInput> input_;
  Ref<Animator> animator_;
};

}  // namespace larivex
