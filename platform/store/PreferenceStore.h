// The player's saved preferences: integers by text key that outlive a run of the game.
// The game reaches the store through Current(); a back end installs its own in its Platform
// (platform/platform.h), and until then an in-memory store stands in.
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

  // The installed platform's store, or a built-in in-memory one.
  static PreferenceStore& Current();
};

}  // namespace larivex
