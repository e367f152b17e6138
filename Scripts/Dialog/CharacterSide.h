// The side of the screen on which a dialogue's speaker stands.
#pragma once

#include <cstdint>
#include <span>

#include "platform/text/EnumNames.h"

namespace larivex {

enum class CharacterSide : std::int32_t {
  Left = 0,
  Right = 1,
};

inline std::span<const EnumMember<CharacterSide>> EnumMembers(CharacterSide) {
  static constexpr EnumMember<CharacterSide> kMembers[] = {{CharacterSide::Left, "Left"},
                                                           {CharacterSide::Right, "Right"}};
  return kMembers;
}

}  // namespace larivex
