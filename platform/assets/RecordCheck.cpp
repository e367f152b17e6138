#include "platform/assets/RecordCheck.h"

#include <utility>

namespace larivex {

void RecordCheck::Fail(std::string_view field, std::string message) {
  // A field left out takes its default; then the error points at the record itself.
  const JsonValue* value = object_->Find(field);
  reader_->EnterField(field);
  reader_->Error(value != nullptr ? *value : *object_, std::move(message));
  reader_->Leave();
}

void RecordCheck::Warn(std::string_view field, std::string message) {
  const JsonValue* value = object_->Find(field);
  reader_->EnterField(field);
  reader_->Warning(value != nullptr ? *value : *object_, std::move(message));
  reader_->Leave();
}

}  // namespace larivex
