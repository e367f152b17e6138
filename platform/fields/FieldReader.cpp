/*
 * Tracks the field being read as one path string and a stack of its earlier lengths, and stamps
 * that path with the value's line and column on each error, warning and reference, so every enter
 * needs its own Leave.
 */
#include "platform/fields/FieldReader.h"

#include <utility>

namespace larivex {

FieldReader::FieldReader(std::string file, std::string mediaFolder)
    : file_(std::move(file)), mediaFolder_(std::move(mediaFolder)) {}

void FieldReader::EnterField(std::string_view name) {
  // Taken before the dot is added, so Leave cuts dot and name together: "lines[2].text" goes back
  // to 8 characters, "lines[2]".
  marks_.push_back(path_.size());
  if (!path_.empty()) path_ += '.';
  path_ += name;
}

void FieldReader::EnterIndex(std::size_t index) {
  marks_.push_back(path_.size());
  path_ += '[' + std::to_string(index) + ']';
}

void FieldReader::Leave() {
  // back() on an empty vector is undefined, so an unmatched Leave does nothing.
  if (marks_.empty()) return;
  path_.resize(marks_.back());
  marks_.pop_back();
}

void FieldReader::Error(const JsonValue& value, std::string message) {
  errors_.push_back(ContentError{file_, path_, value.line(), value.column(), std::move(message)});
}

void FieldReader::Warning(const JsonValue& value, std::string message) {
  warnings_.push_back(ContentError{file_, path_, value.line(), value.column(), std::move(message)});
}

void FieldReader::TypeError(const JsonValue& value, std::string_view expected) {
  Error(value, "expected " + std::string(expected) + ", found " + std::string(Describe(value)));
}

void FieldReader::AddReference(const JsonValue& value, std::string target,
                               const std::type_info& expected,
                               std::function<bool(const Record&)> bind) {
  // The path is copied because it changes as reading goes on; the type_info is kept by address,
  // valid until the program ends.
  references_.push_back(Reference{path_, value.line(), value.column(), std::move(target), &expected,
                                  std::move(bind)});
}

std::string_view FieldReader::Describe(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
      // Gives the value itself, as in "expected a number, found true".
      return value.AsBool() ? "true" : "false";
    case JsonValue::Type::Number:
      return "a number";
    case JsonValue::Type::String:
      return "a string";
    case JsonValue::Type::Array:
      return "a list";
    case JsonValue::Type::Object:
      return "an object";
  }
  return "a value";
}

}  // namespace larivex
