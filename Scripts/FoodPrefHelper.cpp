/*
 * Reads and writes a food's pick as an integer preference; both directions build the key through
 * GetKey, so they meet at the same entry.
 */
#include "Scripts/FoodPrefHelper.h"

#include "platform/store/PreferenceStore.h"

namespace larivex {

namespace {

// Part of the saved data: with a different prefix, picks stored earlier would no longer be found.
constexpr std::string_view kKeyPrefix = "FOOD_SELECTED_";
constexpr int kPicked = 1;
constexpr int kNotPicked = 0;

}  // namespace

std::string FoodPrefHelper::GetKey(std::string_view foodId) {
  std::string key(kKeyPrefix);
  key += foodId;
  return key;
}

bool FoodPrefHelper::IsSelected(std::string_view foodId) {
  return PreferenceStore::Current().GetInt(GetKey(foodId), kNotPicked) == kPicked;
}

void FoodPrefHelper::SetSelected(std::string_view foodId, bool value) {
  PreferenceStore::Current().SetInt(GetKey(foodId), value ? kPicked : kNotPicked);
}

void FoodPrefHelper::ClearAll() {
  PreferenceStore::Current().DeleteAll();
}

}  // namespace larivex
