// A small JSON document model that remembers where each value stood in its file,
// so a content error can name the line. Reading never throws: a malformed text
// yields an error with its line and column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larivex {

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  static JsonValue MakeBool(bool value);
  static JsonValue MakeNumber(double value);
  static JsonValue MakeInteger(std::int64_t value);
  static JsonValue MakeString(std::string value);
  static JsonValue MakeArray();
  static JsonValue MakeObject();

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }
  // True for a number written without fraction or exponent that fits 64 bits.
  bool IsInteger() const { return type_ == Type::Number && isInteger_; }

  bool AsBool() const { return bool_; }
  double AsDouble() const { return number_; }
  std::int64_t AsInteger() const { return integer_; }
  const std::string& AsString() const { return string_; }

  // Arrays.
  const std::vector<JsonValue>& items() const { return items_; }
  void Append(JsonValue value);  // a null becomes an array first; other types ignore it

  // Objects keep their members in file order; a repeated key is a parse error.
  const std::vector<Member>& members() const { return members_; }
  const JsonValue* Find(std::string_view key) const;  // nullptr when absent
  void Set(std::string key, JsonValue value);         // replaces or appends; as Append for null

  // 1-based position of the value's first character in the text it was read from; 0 when built.
  // Columns count Unicode code points (a tab is one); a leading byte order mark is not counted.
  int line() const { return line_; }
  int column() const { return column_; }
  void SetPosition(int line, int column) {
    line_ = line;
    column_ = column;
  }

  // Compact (indent < 0) or pretty printed with the given indent; always valid UTF-8 JSON.
  std::string Write(int indent = -1) const;

 private:
  friend class JsonReader;
  Type type_ = Type::Null;
  bool bool_ = false;
  bool isInteger_ = false;
  double number_ = 0.0;
  std::int64_t integer_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
  int line_ = 0;
  int column_ = 0;
};

struct JsonError {
  std::string message;  // e.g. "expected ':' after object key"
  int line = 0;         // 1-based
  int column = 0;       // 1-based; an unterminated string, array or object names its opening
};

// Parses a whole document (one value, surrounding whitespace allowed). Returns false and
// fills error on malformed input, invalid UTF-8, duplicate keys or nesting deeper than 256.
bool ParseJson(std::string_view text, JsonValue& out, JsonError& error);

// Quotes and escapes a text as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonQuote(std::string_view text);

}  // namespace larivex
