// The page's localStorage. Every call is guarded in JS: a failure returns false and keeps the
// error's name for lastError().
#pragma once

#include "platform/web/BrowserStorage.h"

namespace larivex {

class JsBrowserStorage : public BrowserStorage {
 public:
  bool List(std::string_view prefix, std::vector<Entry>& entries) override;
  bool Set(std::string_view key, std::string_view value) override;
  bool RemoveAll(std::string_view prefix) override;
  std::string lastError() const override;
};

}  // namespace larivex
