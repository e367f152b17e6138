/*
 * Keeps the day number on the same object as the player record, so whoever asks gets one shared
 * count. OfPlayer finds or adds it there, and both Current and Advance treat a number below 1 as
 * day 1.
 */
#include "systems/day/DayCount.h"

#include <limits>

#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

DayCount* DayCount::OfPlayer() {
  PlayerManager* manager = PlayerManager::Instance.get();
  if (manager == nullptr) return nullptr;
  Object& keeper = manager->object();
  if (DayCount* count = keeper.GetComponent<DayCount>()) return count;
  return &keeper.AddComponent<DayCount>();
}

int DayCount::Current() {
  const DayCount* count = OfPlayer();
  return count != nullptr && count->day >= 1 ? count->day : 1;
}

void DayCount::Advance() {
  if (day < 1) day = 1;
  // At the largest int the count stays put, since one more would be signed overflow.
  if (day < std::numeric_limits<int>::max()) day += 1;
}

const ComponentType& DayCount::StaticType() {
  static const ComponentType type = Describe<DayCount>("DayCount")
                                        .Field("day", &DayCount::day)
                                        .Operation("Advance", &DayCount::Advance);
  return type;
}

}  // namespace larivex
