// What a quest counts. Every game event that feeds the quests arrives as one of these with an
// amount; the log shows the member name.
#pragma once

#include <cstdint>
#include <span>

#include "platform/text/EnumNames.h"

namespace larivex {

enum class QuestGoalType : std::int32_t {
  WalkTime = 0,              // seconds of walking
  BurnCalories = 1,          // whatever amount the scene passes
  MaintainBloodSugar = 2,    // seconds, one frame per right quiz answer
  FinishDayWithStamina = 3,  // one per finished day
  AvoidSugarSpike = 4,       // only ever lowered, by -999 per spike
};

inline std::span<const EnumMember<QuestGoalType>> EnumMembers(QuestGoalType) {
  static constexpr EnumMember<QuestGoalType> kMembers[] = {
      {QuestGoalType::WalkTime, "WalkTime"},
      {QuestGoalType::BurnCalories, "BurnCalories"},
      {QuestGoalType::MaintainBloodSugar, "MaintainBloodSugar"},
      {QuestGoalType::FinishDayWithStamina, "FinishDayWithStamina"},
      {QuestGoalType::AvoidSugarSpike, "AvoidSugarSpike"}};
  return kMembers;
}

}  // namespace larivex
