// A page's key-value text storage (localStorage), any call of which may fail: private
// browsing, a full quota, storage switched off.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larivex {

class BrowserStorage {
 public:
  using Entry = std::pair<std::string, std::string>;  // key, value

  virtual ~BrowserStorage() = default;

  // Every entry whose key starts with prefix, the prefix cut off. False when unreadable.
  virtual bool List(std::string_view prefix, std::vector<Entry>& entries) = 0;
  virtual bool Set(std::string_view key, std::string_view value) = 0;
  // Removes every entry whose key starts with prefix, and no other.
  virtual bool RemoveAll(std::string_view prefix) = 0;
  // Why the last call that failed did ("QuotaExceededError").
  virtual std::string lastError() const = 0;
};

}  // namespace larivex
