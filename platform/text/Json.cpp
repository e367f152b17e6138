/*
 * Turns JSON text into a tree of JsonValue nodes and such a tree back into text. ParseJson runs a
 * JsonReader over the text; ParseValue picks a parser by the first character and recurses into
 * arrays and objects, filling nodes in place. The first failure stores its message and position,
 * and false then travels up through the callers. Write goes the other way through WriteValue,
 * which uses JsonQuote for strings and keys and FormatDouble for fractions. Whole numbers that fit
 * 64 bits are held exactly beside their double, so they survive a round trip.
 */
#include "platform/text/Json.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace larivex {
namespace {

// Bounds the recursion of the reader: 256 arrays or objects inside one another are accepted, the
// 257th is refused. The error text in ParseValue spells the number out, so change both together.
constexpr int kMaxDepth = 256;
// Below this many members a linear scan for repeated keys is cheaper than a hash set.
constexpr std::size_t kLinearKeyScanLimit = 16;

// Length of the well-formed UTF-8 sequence starting at `at` (1 to 4), or 0 when it is not
// one: overlong forms, surrogates and values past U+10FFFF are refused.
int DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  // The byte at `at` is read unchecked, so callers must pass a position inside the text.
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its continuation bytes are read.
  if (text.size() - at < static_cast<std::size_t>(length)) return 0;
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length. The bytes C0 80 decode to 0,
  // which is below 0x80, so that overlong form is refused.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// Expects a code point that is no surrogate; ParseUnicodeEscape joins pairs before calling. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::uint32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// These four are the whitespace JSON allows; a no-break space, for one, ends up as an unexpected
// character.
bool IsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// How a character is named in a message: 'x' when printable, U+XXXX otherwise.
std::string DescribeCharacter(std::string_view text, std::size_t at) {
  std::uint32_t codePoint = 0;
  const int length = DecodeUtf8(text, at, codePoint);
  if (length == 0) return "byte";
  // Space, DEL and the controls U+0080 to U+009F take the numeric form, so a space is reported as
  // U+0020.
  if (codePoint > 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
    return "'" + std::string(text.substr(at, length)) + "'";
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
  return buffer;
}

// The process normally stays in the "C" locale; should a library ever switch LC_NUMERIC,
// the text is retried with that locale's decimal point so a '.' still means a fraction.
bool ParseValidatedDouble(const std::string& number, double& value) {
  char* end = nullptr;
  value = std::strtod(number.c_str(), &end);
  // Success means that strtod used the whole text. With a comma locale it stops after the 1 of
  // "1.5", which leads to the retry below.
  if (end == number.c_str() + number.size()) return true;
  const char* point = std::localeconv()->decimal_point;
  if (point == nullptr || std::strcmp(point, ".") == 0) return false;
  std::string localized;
  for (char c : number) {
    if (c == '.') {
      localized += point;
    } else {
      localized.push_back(c);
    }
  }
  value = std::strtod(localized.c_str(), &end);
  return end == localized.c_str() + localized.size();
}

// Shortest of %.15g, %.16g, %.17g that reads back as the same value, always with a '.' and
// always recognisable as a fraction, so a double stays a double after a round trip.
std::string FormatDouble(double value) {
  // JSON has no NaN or infinity, so such a number reads back as null and not as a number.
  if (!std::isfinite(value)) return "null";
  char buffer[40];
  // 17 significant digits always identify a double. 0.1 passes at 15 as "0.1", while the sum 0.1 +
  // 0.2 needs 17 and gives 0.30000000000000004.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  // The point is replaced after the loop because strtod there must read the text in the same
  // locale snprintf wrote it.
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && point[0] != '\0' && std::strcmp(point, ".") != 0) {
    const std::size_t found = text.find(point);
    if (found != std::string::npos) text.replace(found, std::strlen(point), ".");
  }
  // 3.0 prints as "3" and becomes "3.0", which ParseNumber does not take for an integer. A form
  // such as "1e+20" is left alone, as its exponent already marks it.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

void AppendNewline(int indent, int level, std::string& out) {
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

// A negative indent writes everything on one line without spaces; 0 still breaks lines but adds no
// leading spaces. level is the depth of the value being written, so its children are indented at
// level + 1.
void WriteValue(const JsonValue& value, int indent, int level, std::string& out) {
  switch (value.type()) {
    case JsonValue::Type::Null:
      out += "null";
      break;
    case JsonValue::Type::Bool:
      out += value.AsBool() ? "true" : "false";
      break;
    case JsonValue::Type::Number:
      if (!value.IsInteger()) {
        out += FormatDouble(value.AsDouble());
      } else if (value.AsInteger() == 0 && std::signbit(value.AsDouble())) {
        out += "-0";  // read from "-0"; keeps the sign through a round trip
      } else {
        out += std::to_string(value.AsInteger());
      }
      break;
    case JsonValue::Type::String:
      out += JsonQuote(value.AsString());
      break;
    case JsonValue::Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& item : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        if (indent >= 0) AppendNewline(indent, level + 1, out);
        WriteValue(item, indent, level + 1, out);
      }
      // With no items the closing bracket follows directly, giving "[]" even when indenting.
      if (indent >= 0 && !first) AppendNewline(indent, level, out);
      out.push_back(']');
      break;
    }
    case JsonValue::Type::Object: {
      out.push_back('{');
      bool first = true;
      for (const JsonValue::Member& member : value.members()) {
        if (!first) out.push_back(',');
        first = false;
        if (indent >= 0) AppendNewline(indent, level + 1, out);
        out += JsonQuote(member.first);
        out += indent >= 0 ? ": " : ":";
        WriteValue(member.second, indent, level + 1, out);
      }
      if (indent >= 0 && !first) AppendNewline(indent, level, out);
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

// Reads one document, keeping the line and column of the next unread character.
class JsonReader {
 public:
  // The reader keeps a view and does not copy the text, so the text must stay alive while parsing
  // runs.
  explicit JsonReader(std::string_view text) : text_(text) {}

  // out must be a fresh value: the parsers append to its string, items and members without
  // clearing them. After a failure it may hold a partly built tree, which ParseJson discards.
  // error is written on failure alone.
  bool Parse(JsonValue& out, JsonError& error) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") offset_ = 3;  // editors hide it; not a column
    SkipWhitespace();
    bool ok = false;
    if (AtEnd()) {
      ok = Fail("empty document", Here());
    } else if (ParseValue(out, 0)) {
      SkipWhitespace();
      // A second value, as in "1 2", is refused here at the position of the 2.
      ok = AtEnd() || Fail("trailing text after the value", Here());
    }
    if (!ok) error = error_;
    return ok;
  }

 private:
  struct Position {
    int line;
    int column;
  };

  bool AtEnd() const { return offset_ >= text_.size(); }
  // Does not check for the end, so callers test AtEnd() first.
  char Peek() const { return text_[offset_]; }
  // Lines and columns count from 1, hence the one added to the code points already passed.
  Position Here() const { return {line_, codePointsOnLine_ + 1}; }

  // Every consumed character goes through here, since moving offset_ directly would leave line and
  // column behind.
  void Advance() {
    const auto byte = static_cast<unsigned char>(text_[offset_++]);
    if (byte == '\n') {
      if (line_ < INT_MAX) ++line_;
      codePointsOnLine_ = 0;
    } else if ((byte & 0xC0) != 0x80 && codePointsOnLine_ < INT_MAX - 1) {
      ++codePointsOnLine_;
    }
  }

  void SkipWhitespace() {
    while (!AtEnd() && IsWhitespace(Peek())) Advance();
  }

  // Returns false so that a parser can fail in one return statement. Callers stop at once on
  // false, which keeps the innermost message from being overwritten.
  bool Fail(std::string message, Position at) {
    error_.message = std::move(message);
    error_.line = at.line;
    error_.column = at.column;
    return false;
  }

  bool FailUnexpected() {
    std::uint32_t ignored = 0;
    // Broken UTF-8 is reported first, so DescribeCharacter below gets a sequence it can decode.
    if (DecodeUtf8(text_, offset_, ignored) == 0) return Fail("invalid UTF-8", Here());
    return Fail("unexpected character " + DescribeCharacter(text_, offset_), Here());
  }

  // Expects whitespace skipped and at least one character left.
  bool ParseValue(JsonValue& out, int depth) {
    // Set before anything is consumed, so the value remembers where its first character stands.
    out.SetPosition(line_, codePointsOnLine_ + 1);
    if (AtEnd()) return Fail("unexpected end of text", Here());
    const char c = Peek();
    // Only containers are held to the limit; a number or string inside the 256th level is still
    // read.
    if ((c == '[' || c == '{') && depth >= kMaxDepth) {
      return Fail("nesting deeper than 256", Here());
    }
    switch (c) {
      case '{':
        return ParseObject(out, depth + 1);
      case '[':
        return ParseArray(out, depth + 1);
      case '"':
        out.type_ = JsonValue::Type::String;
        return ParseString(out.string_);
      case 't':
      case 'f':
      case 'n':
        return ParseLiteral(out);
      default:
        if (c == '-' || IsDigit(c)) return ParseNumber(out);
        return FailUnexpected();
    }
  }

  bool ParseLiteral(JsonValue& out) {
    const Position start = Here();
    static constexpr std::string_view kWords[] = {"true", "false", "null"};
    for (std::string_view word : kWords) {
      // Compares just the word's length: "nullx" matches null here, and the x is then refused by
      // whoever called ParseValue.
      if (text_.substr(offset_, word.size()) != word) continue;
      for (std::size_t i = 0; i < word.size(); ++i) Advance();
      out.type_ = word == "null" ? JsonValue::Type::Null : JsonValue::Type::Bool;
      out.bool_ = word == "true";
      return true;
    }
    return Fail("expected true, false or null", start);
  }

  // Checks the JSON number grammar by hand before any conversion, because strtod alone would also
  // take forms such as "0x10" or "1.".
  bool ParseNumber(JsonValue& out) {
    const Position start = Here();
    const std::size_t first = offset_;
    const bool negative = Peek() == '-';
    if (negative) Advance();
    if (AtEnd() || !IsDigit(Peek())) return Fail("expected a digit after '-'", Here());
    if (Peek() == '0') {
      Advance();
      // A zero must stand alone before the point or exponent: "0.5" passes, "05" does not.
      if (!AtEnd() && IsDigit(Peek())) return Fail("leading zero in number", Here());
    } else {
      SkipDigits();
    }
    bool integral = true;
    if (!AtEnd() && Peek() == '.') {
      integral = false;
      Advance();
      if (AtEnd() || !IsDigit(Peek())) return Fail("expected a digit after '.'", Here());
      SkipDigits();
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      integral = false;
      Advance();
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) Advance();
      if (AtEnd() || !IsDigit(Peek())) return Fail("expected a digit in the exponent", Here());
      SkipDigits();
    }
    const std::string_view number = text_.substr(first, offset_ - first);
    out.type_ = JsonValue::Type::Number;
    if (integral) {
      std::int64_t value = 0;
      // from_chars ignores the locale and reports overflow. 9223372036854775807 stays an exact
      // integer; one more fails here and falls through to the double below, losing precision but
      // not the value's size.
      const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
      if (result.ec == std::errc() && result.ptr == number.data() + number.size()) {
        out.isInteger_ = true;
        out.integer_ = value;
        // Converting the integer 0 would give +0.0, so the sign of "-0" is restored for
        // WriteValue.
        out.number_ = (negative && value == 0) ? -0.0 : static_cast<double>(value);
        return true;
      }
    }
    double value = 0.0;
    // An overflow such as 1e400 becomes infinity and is refused. A number too small for a double,
    // such as 1e-400, is accepted as zero or a value next to it.
    if (!ParseValidatedDouble(std::string(number), value) || std::isinf(value)) {
      return Fail("number out of range", start);
    }
    out.number_ = value;
    return true;
  }

  void SkipDigits() {
    while (!AtEnd() && IsDigit(Peek())) Advance();
  }

  // Starts on the opening quote, ends past the closing one and appends the decoded text to out.
  // Serves both string values and object keys.
  bool ParseString(std::string& out) {
    const Position opening = Here();
    Advance();
    while (true) {
      // Reported at the opening quote, since the end of the text says little about which string
      // was left open.
      if (AtEnd()) return Fail("unterminated string", opening);
      const auto byte = static_cast<unsigned char>(Peek());
      if (byte == '"') {
        Advance();
        return true;
      }
      if (byte == '\\') {
        if (!ParseEscape(out, opening)) return false;
      } else if (byte == '\n' || byte == '\r') {
        return Fail("line break in string", Here());
      } else if (byte < 0x20) {
        return Fail("control character in string", Here());
      } else if (byte < 0x80) {
        out.push_back(static_cast<char>(byte));
        Advance();
      } else {
        std::uint32_t ignored = 0;
        const int length = DecodeUtf8(text_, offset_, ignored);
        if (length == 0) return Fail("invalid UTF-8", Here());
        out.append(text_.substr(offset_, length));
        for (int i = 0; i < length; ++i) Advance();
      }
    }
  }

  // Starts on the backslash and ends past the whole escape. Errors in the escape point at the
  // backslash, a missing end at the string's opening quote.
  bool ParseEscape(std::string& out, Position opening) {
    const Position backslash = Here();
    Advance();
    if (AtEnd()) return Fail("unterminated string", opening);
    const char c = Peek();
    char plain = 0;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        plain = c;
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        return ParseUnicodeEscape(out, backslash);
      default:
        if (static_cast<unsigned char>(c) >= 0x20) {
          std::uint32_t ignored = 0;
          if (DecodeUtf8(text_, offset_, ignored) == 0) return Fail("invalid UTF-8", Here());
          const std::string shown = DescribeCharacter(text_, offset_);
          // DescribeCharacter returns 'x' with both quotes; dropping the first and putting the
          // quote and a backslash in front gives '\x'. Characters described as U+XXXX get the
          // plain message below.
          if (shown.front() == '\'') return Fail("invalid escape '\\" + shown.substr(1), backslash);
        }
        return Fail("invalid escape", backslash);
    }
    out.push_back(plain);
    Advance();
    return true;
  }

  // At the 'u' of "\uXXXX"; on success past the last hex digit.
  bool ReadHex4(std::uint32_t& value) {
    // Five bytes are needed: the u and its four digits. On failure nothing has been consumed.
    if (text_.size() - offset_ < 5) return false;
    value = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
      const int digit = HexValue(text_[offset_ + i]);
      if (digit < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    for (int i = 0; i < 5; ++i) Advance();
    return true;
  }

  bool ParseUnicodeEscape(std::string& out, Position backslash) {
    std::uint32_t unit = 0;
    if (!ReadHex4(unit)) return Fail("invalid \\u escape", backslash);
    // A low half may only follow a high half, which the branch below consumes together with it.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("lone surrogate in \\u escape", backslash);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const Position second = Here();
      std::uint32_t low = 0;
      if (text_.substr(offset_, 2) != "\\u") {
        return Fail("lone surrogate in \\u escape", backslash);
      }
      // Steps over the second backslash, because ReadHex4 expects to stand on the u.
      Advance();
      if (!ReadHex4(low)) return Fail("invalid \\u escape", second);
      if (low < 0xDC00 || low > 0xDFFF) return Fail("lone surrogate in \\u escape", backslash);
      // Each half carries 10 bits. For D83D DE00: 0x3D shifted left by 10 is 0xF400, plus 0x10000
      // is 0x1F400, plus 0x200 gives U+1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(unit, out);
    return true;
  }

  bool ParseArray(JsonValue& out, int depth) {
    const Position opening = Here();
    out.type_ = JsonValue::Type::Array;
    Advance();
    SkipWhitespace();
    if (AtEnd()) return Fail("unterminated array", opening);
    if (Peek() == ']') {
      Advance();
      return true;
    }
    while (true) {
      // The item is added first and filled in place. Parsing it changes only vectors below it, so
      // the reference from back() stays valid.
      out.items_.emplace_back();
      if (!ParseValue(out.items_.back(), depth)) return false;
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated array", opening);
      if (Peek() == ']') {
        Advance();
        return true;
      }
      if (Peek() != ',') return Fail("expected ',' or ']' after array item", Here());
      const Position comma = Here();
      Advance();
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated array", opening);
      // Caught here so that the error points at the comma and not at the bracket ParseValue would
      // refuse.
      if (Peek() == ']') return Fail("trailing comma in array", comma);
    }
  }

  bool ParseObject(JsonValue& out, int depth) {
    const Position opening = Here();
    out.type_ = JsonValue::Type::Object;
    Advance();
    SkipWhitespace();
    if (AtEnd()) return Fail("unterminated object", opening);
    if (Peek() == '}') {
      Advance();
      return true;
    }
    // Stays empty until the object has 16 members; see IsRepeatedKey.
    std::unordered_set<std::string> keyIndex;
    while (true) {
      if (Peek() != '"') return Fail("object key must be a string", Here());
      const Position keyStart = Here();
      std::string key;
      if (!ParseString(key)) return false;
      if (IsRepeatedKey(out.members_, keyIndex, key)) {
        return Fail("duplicate key " + JsonQuote(key), keyStart);
      }
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated object", opening);
      if (Peek() != ':') return Fail("expected ':' after object key", Here());
      Advance();
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated object", opening);
      // key is moved from here on; its text now lives in the member.
      out.members_.emplace_back(std::move(key), JsonValue());
      if (!ParseValue(out.members_.back().second, depth)) return false;
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated object", opening);
      if (Peek() == '}') {
        Advance();
        return true;
      }
      if (Peek() != ',') return Fail("expected ',' or '}' after object member", Here());
      const Position comma = Here();
      Advance();
      SkipWhitespace();
      if (AtEnd()) return Fail("unterminated object", opening);
      if (Peek() == '}') return Fail("trailing comma in object", comma);
    }
  }

  // Records the key as seen when it is new.
  static bool IsRepeatedKey(const std::vector<JsonValue::Member>& members,
                            std::unordered_set<std::string>& index, const std::string& key) {
    if (members.size() < kLinearKeyScanLimit) {
      for (const JsonValue::Member& member : members) {
        if (member.first == key) return true;
      }
      return false;
    }
    // Reached first for the 17th key: the 16 earlier ones are loaded once, and from then on each
    // call adds its own key, so the set keeps up with the members.
    if (index.empty()) {
      for (const JsonValue::Member& member : members) index.insert(member.first);
    }
    return !index.insert(key).second;
  }

  std::string_view text_;
  // Counts bytes, while codePointsOnLine_ counts characters; the two differ after any non-ASCII
  // text.
  std::size_t offset_ = 0;
  int line_ = 1;
  int codePointsOnLine_ = 0;
  JsonError error_;
};

JsonValue JsonValue::MakeBool(bool value) {
  JsonValue result;
  result.type_ = Type::Bool;
  result.bool_ = value;
  return result;
}

// The value is not marked as an integer even when whole, so MakeNumber(3) is written as "3.0" and
// MakeInteger(3) as "3".
JsonValue JsonValue::MakeNumber(double value) {
  JsonValue result;
  result.type_ = Type::Number;
  result.number_ = value;
  return result;
}

JsonValue JsonValue::MakeInteger(std::int64_t value) {
  JsonValue result;
  result.type_ = Type::Number;
  result.isInteger_ = true;
  result.integer_ = value;
  // The double may be rounded above 2^53: 9007199254740993 becomes 9007199254740992 here, while
  // integer_ keeps it exact.
  result.number_ = static_cast<double>(value);
  return result;
}

JsonValue JsonValue::MakeString(std::string value) {
  JsonValue result;
  result.type_ = Type::String;
  result.string_ = std::move(value);
  return result;
}

JsonValue JsonValue::MakeArray() {
  JsonValue result;
  result.type_ = Type::Array;
  return result;
}

JsonValue JsonValue::MakeObject() {
  JsonValue result;
  result.type_ = Type::Object;
  return result;
}

// A null value turns into an array on the first call. On any other type the call does nothing and
// gives no sign of it.
void JsonValue::Append(JsonValue value) {
  if (type_ == Type::Null) type_ = Type::Array;
  if (type_ != Type::Array) return;
  items_.push_back(std::move(value));
}

// A member holding null yields a pointer to that null; nullptr means no such key or no object. The
// pointer refers into the member list, so a later Set that adds a key can invalidate it.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  for (const Member& member : members_) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

// Replacing a value keeps the member's place in the written order, and searching first keeps keys
// unique. Null turns into an object; other types are left unchanged.
void JsonValue::Set(std::string key, JsonValue value) {
  if (type_ == Type::Null) type_ = Type::Object;
  if (type_ != Type::Object) return;
  for (Member& member : members_) {
    if (member.first == key) {
      member.second = std::move(value);
      return;
    }
  }
  members_.emplace_back(std::move(key), std::move(value));
}

std::string JsonValue::Write(int indent) const {
  std::string out;
  WriteValue(*this, indent, 0, out);
  return out;
}

// Parses into a separate value, so out is untouched until the outcome is known. A failure resets
// out to null, and its former content is lost.
bool ParseJson(std::string_view text, JsonValue& out, JsonError& error) {
  JsonValue parsed;
  JsonReader reader(text);
  if (!reader.Parse(parsed, error)) {
    out = JsonValue();
    return false;
  }
  out = std::move(parsed);
  return true;
}

std::string JsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      std::uint32_t ignored = 0;
      const int length = DecodeUtf8(text, i, ignored);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD keeps the output valid UTF-8
        // Moves on by one byte only, so valid text right after a broken lead byte is kept: C3 28
        // gives U+FFFD and then "(".
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (byte < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(byte));
          out += buffer;
        } else {
          out.push_back(static_cast<char>(byte));
        }
    }
    ++i;
  }
  out.push_back('"');
  return out;
}

}  // namespace larivex
