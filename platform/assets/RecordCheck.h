// What a record's own check reports through: a rule the field types cannot express, such
// as a value that must stay within 0..100. The error names the field and its line.
//
//   .Check([](const FoodData& food, RecordCheck& check) {
//     if (food.glycemicImpact > 100.0f) check.Fail("glycemicImpact", "must be from 0 to 100");
//   })
#pragma once

#include <string>
#include <string_view>

#include "platform/fields/FieldReader.h"
#include "platform/text/Json.h"

namespace larivex {

class RecordCheck {
 public:
  // object: the JSON object the checked record or struct was read from.
  RecordCheck(FieldReader& reader, const JsonValue& object) : reader_(&reader), object_(&object) {}

  // Reports that field (a field of the checked record or struct) breaks a rule.
  void Fail(std::string_view field, std::string message);
  // Reports a value that loads but is very likely a mistake; the record is still used.
  void Warn(std::string_view field, std::string message);
  // Warns, as a media field errs, when path (the value of field; empty: none) is no plain path
  // inside the content folder, or names no file there while the folder is known: for a medium
  // the record can do without, which it leaves out rather than the whole record.
  void WarnUnlessMedia(std::string_view field, const std::string& path);

 private:
  FieldReader* reader_;
  const JsonValue* object_;
};

}  // namespace larivex
