/*
 * Holds integer preferences in a sorted map that lives as long as the object; reading an absent
 * key returns the caller's default and stores nothing.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace larivex {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  // The map's std::less<> lets find take the view directly, so only a new key costs a string.
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteAll() {
  values_.clear();
}

}  // namespace larivex
