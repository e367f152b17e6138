// The player's saved preferences: integers by text key that outlive a run of the game.
// The game reaches the store through Current(); a back end installs its own with
// SetCurrent, and until then an in-memory store stands in.
#pragma once

#include <string_view>

namespace larivex {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteAll() = 0;

  // The store the game uses; an in-memory store until SetCurrent.
  static PreferenceStore& Current();
  // Not owned; nullptr restores the built-in in-memory store.
  static void SetCurrent(PreferenceStore* store);

 private:
  static PreferenceStore* current_;
};

}  // namespace larivex
