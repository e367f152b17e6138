/*
 * Answers reads from a map in memory and uses the browser's storage only to fill that map at
 * construction and to follow later changes. Keys in the map carry no prefix; it is added on the
 * way to storage. A storage failure therefore never reaches the caller: it goes to Failed, and the
 * map stays in use.
 */
#include "platform/web/LocalStoragePreferenceStore.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace larivex {

namespace {

// Only what SetInt writes: an optional '-' and decimal digits within 32 bits.
bool ParseInt(std::string_view text, int& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  // Refuses "" and a lone "-". Ten digits are enough for 2147483647 and keep the 64-bit sum below
  // from overflowing.
  if (i == text.size() || text.size() - i > 10) return false;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  // Negated before the range check, so that -2147483648 passes while 2147483648 does not.
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

LocalStoragePreferenceStore::LocalStoragePreferenceStore(BrowserStorage& storage,
                                                         std::string prefix)
    : storage_(storage), prefix_(std::move(prefix)) {
  std::vector<BrowserStorage::Entry> entries;
  if (!storage_.List(prefix_, entries)) {
    Failed("read");
    return;
  }
  for (auto& [key, text] : entries) {
    int value = 0;
    if (ParseInt(text, value)) {
      values_[key] = value;
    } else {
      Log::Error("preferences: saved value of '" + key + "' is not a whole number; ignored");
    }
  }
}

int LocalStoragePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : defaultValue;
}

bool LocalStoragePreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void LocalStoragePreferenceStore::SetInt(std::string_view key, int value) {
  // Memory first: GetInt returns the new value even when the write below fails.
  values_[std::string(key)] = value;
  if (!storage_.Set(prefix_ + std::string(key), std::to_string(value))) Failed("write");
}

void LocalStoragePreferenceStore::DeleteAll() {
  values_.clear();
  if (!storage_.RemoveAll(prefix_)) Failed("clear");
}

void LocalStoragePreferenceStore::Failed(const char* what) {
  // Only the first failure is logged; later writes are still tried.
  if (failed_) return;
  failed_ = true;
  const std::string reason = storage_.lastError();
  Log::Error(std::string("preferences: cannot ") + what + " the browser's storage" +
             (reason.empty() ? "" : " (" + reason + ")") +
             "; choices are kept only until the page is closed");
}

}  // namespace larivex
