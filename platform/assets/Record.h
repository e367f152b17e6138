// An authored record: one piece of the game's content (a food, a quest, a dialogue), read
// from one JSON file. Records are loaded once, shared and never changed; everything that
// refers to one holds a const pointer, and the content library keeps them alive.
//
//   struct FoodData : Record {
//     std::string foodId;
//     float calories = 0.0f;  // kcal
//   };
//
// A field holding a const R* is a reference to another record, in both field forms: the
// record's content path ("foods/apel.json"); null (JSON) or "null" (text) for none.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/fields/FieldCodec.h"
#include "platform/fields/FieldReader.h"
#include "platform/text/Json.h"

namespace larivex {

class RecordKind;

class Record {
 public:
  Record();
  virtual ~Record();

  // Where the record was read from, relative to the content folder: "foods/apel.json".
  // Empty for a record made in code.
  const std::string& path() const { return path_; }
  // The kind the record was made as; RecordKind::None() for a record made in code.
  const RecordKind& kind() const { return *kind_; }

 private:
  friend class RecordKind;
  friend class ContentLibrary;
  std::string path_;
  const RecordKind* kind_;
};

namespace record_field {

// The record at path in the running engine's content; nullptr, with error, when there is none.
const Record* FindInRunningContent(std::string_view path, std::string& error);
// "'notes/n.json' is a Test/Note, which this field cannot hold".
std::string WrongKind(std::string_view path, const Record& record);

}  // namespace record_field

template <class R>
requires std::is_base_of_v<Record, R>
struct FieldCodec<const R*> {
  static std::string ToText(const R* record) {
    if (record == nullptr) return "null";
    return record->path();
  }
  // From a path in the running engine's content.
  static bool FromText(std::string_view text, const R*& out, std::string& error) {
    if (text == "null") {
      out = nullptr;
      return true;
    }
    const Record* record = record_field::FindInRunningContent(text, error);
    if (record == nullptr) return false;
    const R* typed = dynamic_cast<const R*>(record);
    if (typed == nullptr) {
      error = record_field::WrongKind(text, *record);
      return false;
    }
    out = typed;
    return true;
  }
  // Bound after every file of the load is read; null or "" leaves the field empty.
  static void Read(const JsonValue& value, const R*& out, FieldReader& reader) {
    if (value.IsNull() || (value.IsString() && value.AsString().empty())) {
      out = nullptr;
      return;
    }
    if (!value.IsString()) return reader.TypeError(value, "the path of a record, or null");
    const R** slot = &out;
    reader.AddReference(value, value.AsString(), typeid(R), [slot](const Record& target) {
      const R* typed = dynamic_cast<const R*>(&target);
      if (typed == nullptr) return false;
      *slot = typed;
      return true;
    });
  }
  static JsonValue Write(const R* value) {
    if (value == nullptr) return JsonValue();
    return JsonValue::MakeString(value->path());
  }
};

}  // namespace larivex
