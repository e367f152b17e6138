// The player's preferences in the browser: every key kept under a prefix ("larivex:") in the
// page's storage, read once when the store is made and written through on every change. When
// the storage fails (private mode, quota) that is reported once to the log and play goes on
// with the values held in memory. A saved value that is not a whole number reads as absent
// and is left as it is.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"
#include "platform/web/BrowserStorage.h"

namespace larivex {

class LocalStoragePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kPrefix = "larivex:";

  explicit LocalStoragePreferenceStore(BrowserStorage& storage, std::string prefix = kPrefix);

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  // Removes this game's keys only; the page's other entries stay.
  void DeleteAll() override;

  // The storage failed at least once since the store was made.
  bool storageFailed() const { return failed_; }

 private:
  void Failed(const char* what);

  BrowserStorage& storage_;
  std::string prefix_;
  std::map<std::string, int, std::less<>> values_;
  bool failed_ = false;
};

}  // namespace larivex
