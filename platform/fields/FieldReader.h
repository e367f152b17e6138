// The state of reading one content file: the field being read (for error paths such as
// "lines[2].text"), the errors found so far, where media files are looked for, and the
// references to other records, which are bound once every file of the load is known.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/fields/ContentError.h"
#include "platform/text/Json.h"

namespace larivex {

class Record;

class FieldReader {
 public:
  // A reference to another record, as read from the file.
  struct Reference {
    std::string field;  // field path of the reference
    int line = 0;
    int column = 0;
    std::string target;                       // content path of the record referred to
    const std::type_info* expected;           // the record class the field holds
    std::function<bool(const Record&)> bind;  // stores target; false if of another class
  };

  // file: the content path, for the errors. mediaFolder: where media paths are looked for;
  // empty to check only their form.
  FieldReader(std::string file, std::string mediaFolder);

  const std::string& file() const { return file_; }
  const std::string& mediaFolder() const { return mediaFolder_; }
  // The field being read: "calories", "lines[2].text"; empty at the top of the file.
  const std::string& fieldPath() const { return path_; }
  void EnterField(std::string_view name);
  void EnterIndex(std::size_t index);
  void Leave();

  // Records a problem with value, at the current field.
  void Error(const JsonValue& value, std::string message);
  // "expected <expected>, found a string".
  void TypeError(const JsonValue& value, std::string_view expected);
  int errorCount() const { return static_cast<int>(errors_.size()); }
  std::vector<ContentError>& errors() { return errors_; }
  // A value that loads but is very likely a mistake; the record is still used.
  void Warning(const JsonValue& value, std::string message);
  std::vector<ContentError>& warnings() { return warnings_; }

  // Notes a reference to bind later; expected is the class the field holds.
  void AddReference(const JsonValue& value, std::string target, const std::type_info& expected,
                    std::function<bool(const Record&)> bind);
  std::vector<Reference>& references() { return references_; }

  // How a value is named in an error: "a string", "a number", "a list", "null".
  static std::string_view Describe(const JsonValue& value);

 private:
  std::string file_;
  std::string mediaFolder_;
  std::string path_;
  std::vector<std::size_t> marks_;
  std::vector<ContentError> errors_;
  std::vector<ContentError> warnings_;
  std::vector<Reference> references_;
};

}  // namespace larivex
