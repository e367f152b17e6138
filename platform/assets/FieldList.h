// The described fields of a record kind or of a struct nested in records, in the order they
// were described: how each is read from a JSON object and written back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/RecordCheck.h"
#include "platform/fields/FieldReader.h"
#include "platform/fields/FieldThunk.h"
#include "platform/text/Json.h"

namespace larivex {

class FieldList {
 public:
  // object points at the described record or struct (as the describing builder agreed).
  struct Field {
    std::string name;
    FieldThunk<void(const JsonValue& value, void* object, FieldReader& reader)> read;
    FieldThunk<JsonValue(const void* object)> write;
    // A nested struct's own list, which read and write point at.
    std::shared_ptr<const FieldList> nested;
    // No two records of the kind may hold the same value (an id that keys saved data).
    bool unique = false;
  };
  using Check = FieldThunk<void(const void* object, RecordCheck& check)>;

  void Add(Field field) { fields_.push_back(std::move(field)); }
  void AddCheck(Check check) { checks_.push_back(std::move(check)); }
  void MarkLastUnique() { fields_.back().unique = true; }
  const std::vector<Field>& fields() const { return fields_; }
  const Field* Find(std::string_view name) const;

  // Reads the members of json (an object) into object: a member that is no field is an
  // error, a field left out keeps its default. skip names a member that belongs to the
  // caller ("kind"). The checks run when the fields read without error.
  void Read(const JsonValue& json, void* object, FieldReader& reader,
            std::string_view skip = {}) const;
  // Appends every field of object, in order, to json (an object).
  void Write(const void* object, JsonValue& json) const;

 private:
  std::string UnknownFieldMessage(std::string_view name) const;

  std::vector<Field> fields_;
  std::vector<Check> checks_;
};

// Checks that path (read from value, not empty) keeps the rule for a content path and names a
// file in the reader's media folder; only its form when the reader has no folder.
void CheckMedia(FieldReader& reader, const JsonValue& value, const std::string& path);

}  // namespace larivex
