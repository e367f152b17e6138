#include "platform/fields/FieldReader.h"

#include <sys/stat.h>

#include <utility>

namespace larivex {

namespace {

// A path an author may write: relative, '/' between folders, never leaving the folder.
bool IsContentRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment(path.data() + start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

FieldReader::FieldReader(std::string file, std::string mediaFolder)
    : file_(std::move(file)), mediaFolder_(std::move(mediaFolder)) {}

void FieldReader::EnterField(std::string_view name) {
  marks_.push_back(path_.size());
  if (!path_.empty()) path_ += '.';
  path_ += name;
}

void FieldReader::EnterIndex(std::size_t index) {
  marks_.push_back(path_.size());
  path_ += '[' + std::to_string(index) + ']';
}

void FieldReader::Leave() {
  if (marks_.empty()) return;
  path_.resize(marks_.back());
  marks_.pop_back();
}

void FieldReader::Error(const JsonValue& value, std::string message) {
  errors_.push_back(ContentError{file_, path_, value.line(), value.column(), std::move(message)});
}

void FieldReader::TypeError(const JsonValue& value, std::string_view expected) {
  Error(value, "expected " + std::string(expected) + ", found " + std::string(Describe(value)));
}

void FieldReader::CheckMedia(const JsonValue& value, const std::string& mediaPath) {
  if (!IsContentRelative(mediaPath)) {
    Error(value, "media path '" + mediaPath +
                     "' must be relative to the content folder, with '/' between folders");
    return;
  }
  if (mediaFolder_.empty()) return;
  struct stat info;
  const std::string full = mediaFolder_ + "/" + mediaPath;
  if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Error(value, "no media file '" + mediaPath + "' in the content folder");
  }
}

void FieldReader::AddReference(const JsonValue& value, std::string target,
                               const std::type_info& expected,
                               std::function<bool(const Record&)> bind) {
  references_.push_back(Reference{path_, value.line(), value.column(), std::move(target), &expected,
                                  std::move(bind)});
}

std::string_view FieldReader::Describe(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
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
