// The four parts of a game day, in the order they come.
#pragma once

#include <cstdint>
#include <span>

#include "platform/text/EnumNames.h"

namespace larivex {

enum class DayPhase : std::int32_t { Morning = 0, Afternoon = 1, Evening = 2, Night = 3 };

inline std::span<const EnumMember<DayPhase>> EnumMembers(DayPhase) {
  static constexpr EnumMember<DayPhase> kMembers[] = {{DayPhase::Morning, "Morning"},
                                                      {DayPhase::Afternoon, "Afternoon"},
                                                      {DayPhase::Evening, "Evening"},
                                                      {DayPhase::Night, "Night"}};
  return kMembers;
}

}  // namespace larivex
