// Preferences kept only in memory and lost at exit: the stand-in before a back end
// installs its own store, and a store for tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace larivex {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;

 private:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace larivex
