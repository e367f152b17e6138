// Member names of the game's enumerations, so logs and texts show "Morning" rather than 0.
// An enumeration opts in by declaring, in its own namespace, a function found by
// argument-dependent lookup:
//
//   inline std::span<const EnumMember<DayPhase>> EnumMembers(DayPhase) {
//     static constexpr EnumMember<DayPhase> kMembers[] = {{DayPhase::Morning, "Morning"}, ...};
//     return kMembers;
//   }
#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace larivex {

template <class E>
struct EnumMember {
  E value;
  const char* name;
};

// True for an enumeration that lists its members through EnumMembers.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { EnumMembers(value) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

// The listed name of value; empty when value is not a listed member.
template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const EnumMember<E>& member : std::span<const EnumMember<E>>(EnumMembers(value))) {
    if (member.value == value && member.name != nullptr) return member.name;
  }
  return {};
}

// Sets out to the member named name (exact, case-sensitive) and returns true; leaves out
// unchanged and returns false when no member has that name.
template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
  for (const EnumMember<E>& member : std::span<const EnumMember<E>>(EnumMembers(E{}))) {
    if (member.name != nullptr && name == member.name) {
      out = member.value;
      return true;
    }
  }
  return false;
}

}  // namespace larivex
