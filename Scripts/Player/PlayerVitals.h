// The student's four body vitals and the one rule by which every one of them changes:
// add, clamp to the vital's bounds, store, then tell every listener.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class PlayerVitals : public Component {
  LARIVEX_COMPONENT(PlayerVitals)

 public:
  float calories = 1800.0f;   // kcal, 0 to 3000
  float bloodSugar = 100.0f;  // 50 to 200
  float stamina = 80.0f;      // 0 to 100
  float consistency = 50.0f;  // 0 to 100
  Event<> OnVitalsChanged;    // after every single change of a vital

  static constexpr float kMinCalories = 0.0f;
  static constexpr float kMaxCalories = 3000.0f;
  static constexpr float kMinBloodSugar = 50.0f;
  static constexpr float kMaxBloodSugar = 200.0f;
  static constexpr float kMinStamina = 0.0f;
  static constexpr float kMaxStamina = 100.0f;
  static constexpr float kMinConsistency = 0.0f;
  static constexpr float kMaxConsistency = 100.0f;

  // Each changes one vital by value (negative to decrease) by the vitals change rule.
  void ModifyCalories(float value);
  void ModifyBloodSugar(float value);
  void ModifyStamina(float value);
  void ModifyConsistency(float value);

 private:
  void Change(float& vital, float value, float lowerBound, float upperBound);
  void Notify();
};

}  // namespace larivex
