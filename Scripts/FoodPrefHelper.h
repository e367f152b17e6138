// The saved food picks: one integer per food in the preference store, under a key made from the
// food's id, so a pick outlives the run of the game. Only a stored 1 counts as picked.
#pragma once

#include <string>
#include <string_view>

namespace larivex {

class FoodPrefHelper {
 public:
  FoodPrefHelper() = delete;

  // "FOOD_SELECTED_" followed by foodId; an empty id gives the prefix alone.
  static std::string GetKey(std::string_view foodId);
  // True exactly when the stored value is 1; an absent key reads as 0.
  static bool IsSelected(std::string_view foodId);
  // Stores 1 for a pick, 0 for none.
  static void SetSelected(std::string_view foodId, bool value);
  // Erases the whole store, every key and not only the food picks.
  static void ClearAll();
};

}  // namespace larivex
