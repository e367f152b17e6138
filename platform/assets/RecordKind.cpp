/*
 * Makes records through a kind's stored factory and writes a new file's text from a fresh record's
 * defaults.
 */
#include "platform/assets/RecordKind.h"

#include <utility>

#include "platform/text/Json.h"

namespace larivex {

RecordKind::RecordKind(std::string menuPath, std::string defaultName, const std::type_info& type,
                       Factory create, FieldList fields)
    : menuPath_(std::move(menuPath)),
      defaultName_(std::move(defaultName)),
      type_(&type),
      create_(std::move(create)),
      fields_(std::move(fields)) {}

const RecordKind& RecordKind::None() {
  static const RecordKind none({}, {}, typeid(Record), nullptr, FieldList());
  return none;
}

std::unique_ptr<Record> RecordKind::Create() const {
  if (!create_) return nullptr;
  std::unique_ptr<Record> record = create_();
  // The record keeps this address, so the kind must outlive it and stay in place.
  record->kind_ = this;
  return record;
}

std::string WriteDefaults(const RecordKind& kind) {
  JsonValue json = JsonValue::MakeObject();
  json.Set("kind", JsonValue::MakeString(kind.menuPath()));
  const std::unique_ptr<Record> record = kind.Create();
  // The field functions cast the void pointer back to Record, so it must be a Record pointer
  // before its type is lost.
  if (record != nullptr) kind.fields().Write(static_cast<const Record*>(record.get()), json);
  return json.Write(2) + "\n";
}

}  // namespace larivex
