// Record references in the tools: a field holding a const R* reads as the record's content
// path ("foods/apel.json", or "null") and is set from a path in the running engine's content.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

template <class R>
requires std::is_base_of_v<Record, R>
struct ValueText<const R*> {
  static std::string ToText(const R* record) {
    if (record == nullptr) return "null";
    return record->path();
  }
  static bool FromText(std::string_view text, const R*& out, std::string& error) {
    if (text == "null") {
      out = nullptr;
      return true;
    }
    const Engine* engine = Engine::Current();
    const ContentLibrary* content = engine != nullptr ? engine->content() : nullptr;
    if (content == nullptr) {
      error = "no content is loaded";
      return false;
    }
    const Record* record = content->Find(text);
    if (record == nullptr) {
      error = "no record '" + std::string(text) + "'";
      return false;
    }
    const R* typed = dynamic_cast<const R*>(record);
    if (typed == nullptr) {
      error = "'" + std::string(text) + "' is a " + record->kind().menuPath() +
              ", which this field cannot hold";
      return false;
    }
    out = typed;
    return true;
  }
};

}  // namespace larivex
