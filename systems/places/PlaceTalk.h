// One branch of a place's conversation: the talk that plays when the student is as its
// condition says (their blood sugar, their energy, what they ate today). A place lists its
// branches in order; the first that fits plays, and the last, with no condition, plays when no
// other does. It lives only inside a PlaceData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/text/EnumNames.h"

namespace larivex {

class DialogData;

// What the student has eaten today, as a branch asks it.
enum class TalkMeal : std::int32_t {
  Any = 0,                   // not asked
  Nothing = 1,               // no helping with calories yet: water is not a meal
  OnlySweetDrinks = 2,       // something, and all of it drinks with added sugar
  SugaryOrHighGlycemic = 3,  // at least one helping the meal mission counts against
};

inline std::span<const EnumMember<TalkMeal>> EnumMembers(TalkMeal) {
  static constexpr EnumMember<TalkMeal> kMembers[] = {
      {TalkMeal::Any, "Any"},
      {TalkMeal::Nothing, "Nothing"},
      {TalkMeal::OnlySweetDrinks, "OnlySweetDrinks"},
      {TalkMeal::SugaryOrHighGlycemic, "SugaryOrHighGlycemic"}};
  return kMembers;
}

// Every test it sets must hold; a 0 (or an empty list) sets none.
struct TalkCondition {
  float bloodSugarAtLeast = 0.0f;  // mg/dL, 50 to 200
  float bloodSugarBelow = 0.0f;    // mg/dL, 50 to 200
  float energyAtLeast = 0.0f;      // kcal of the energy vital, 0 to 3000
  float energyBelow = 0.0f;        // kcal, 0 to 3000
  TalkMeal eaten = TalkMeal::Any;
  // Food groups of the day's places (the canteen's "Nasi & Mi", "Lauk", "Sayur"), from each of
  // which at least one helping was eaten today.
  std::vector<std::string> ateFromGroups;

  // Sets no test: the branch that plays when no other does.
  bool Always() const {
    return bloodSugarAtLeast == 0.0f && bloodSugarBelow == 0.0f && energyAtLeast == 0.0f &&
           energyBelow == 0.0f && eaten == TalkMeal::Any && ateFromGroups.empty();
  }
};

struct PlaceTalk {
  TalkCondition when;                    // left out: always
  const DialogData* dialogue = nullptr;  // the conversation it plays ("dialogs/uks.json")
};

}  // namespace larivex
