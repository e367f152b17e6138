/*
 * Gives a new record the shared None kind, so kind() has something to refer to, and looks paths up
 * in the running engine's content. A failed lookup returns nullptr and fills error; a successful
 * one leaves error alone.
 */
#include "platform/assets/Record.h"

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Engine.h"

namespace larivex {

Record::Record() : kind_(&RecordKind::None()) {}

Record::~Record() = default;

namespace record_field {

const Record* FindInRunningContent(std::string_view path, std::string& error) {
  const Engine* engine = Engine::Current();
  // No engine and an engine without content end in the same error.
  const ContentLibrary* content = engine != nullptr ? engine->content() : nullptr;
  if (content == nullptr) {
    error = "no content is loaded";
    return nullptr;
  }
  const Record* record = content->Find(path);
  if (record == nullptr) error = "no record '" + std::string(path) + "'";
  return record;
}

std::string WrongKind(std::string_view path, const Record& record) {
  return "'" + std::string(path) + "' is a " + record.kind().menuPath() +
         ", which this field cannot hold";
}

}  // namespace record_field

}  // namespace larivex
