// The category an author gives a quest. Only the authors read it; no rule of the game does.
#pragma once

#include <cstdint>
#include <span>

#include "platform/text/EnumNames.h"

namespace larivex {

enum class QuestType : std::int32_t { Daily = 0, Challenge = 1, Special = 2 };

inline std::span<const EnumMember<QuestType>> EnumMembers(QuestType) {
  static constexpr EnumMember<QuestType> kMembers[] = {{QuestType::Daily, "Daily"},
                                                       {QuestType::Challenge, "Challenge"},
                                                       {QuestType::Special, "Special"}};
  return kMembers;
}

}  // namespace larivex
