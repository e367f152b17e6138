/*
 * Holds the vitals and funnels the four Modify operations through Change, which differs between
 * them only in the field and the bounds passed in. Listeners are told after the new value is
 * stored, so a handler that reads the component sees the result.
 */
#include "Scripts/Player/PlayerVitals.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& PlayerVitals::StaticType() {
  static const ComponentType type =
      Describe<PlayerVitals>("PlayerVitals")
          .Field("calories", &PlayerVitals::calories)
          .Field("bloodSugar", &PlayerVitals::bloodSugar)
          .Field("stamina", &PlayerVitals::stamina)
          .Field("consistency", &PlayerVitals::consistency)
          .Operation("ModifyCalories", &PlayerVitals::ModifyCalories)
          .Operation("ModifyBloodSugar", &PlayerVitals::ModifyBloodSugar)
          .Operation("ModifyStamina", &PlayerVitals::ModifyStamina)
          .Operation("ModifyConsistency", &PlayerVitals::ModifyConsistency);
  return type;
}

void PlayerVitals::ModifyCalories(float value) {
  Change(calories, value, kMinCalories, kMaxCalories);
}

void PlayerVitals::ModifyBloodSugar(float value) {
  Change(bloodSugar, value, kMinBloodSugar, kMaxBloodSugar);
}

void PlayerVitals::ModifyStamina(float value) {
  Change(stamina, value, kMinStamina, kMaxStamina);
}

void PlayerVitals::ModifyConsistency(float value) {
  Change(consistency, value, kMinConsistency, kMaxConsistency);
}

// Takes the vital by reference and writes it once, already bounded, so no value outside the bounds
// is stored on the way. With stamina at 99, a change of 3 sums to 102 and stores 100; with blood
// sugar at 51, a change of -4 sums to 47 and stores 50.
void PlayerVitals::Change(float& vital, float value, float lowerBound, float upperBound) {
  const float sum = vital + value;
  if (sum < lowerBound) {
    vital = lowerBound;
  } else if (sum > upperBound) {
    vital = upperBound;
  } else {
    vital = sum;
  }
  // Reached from all three branches, so listeners are called even when the vital already sat at
  // its bound and did not move.
  Notify();
}

void PlayerVitals::Notify() {
  OnVitalsChanged.Invoke();
}

}  // namespace larivex
