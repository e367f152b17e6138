// The JSON reader on any bytes: it never crashes, and what it accepts writes back to text that
// reads as the same value. Every string read or quoted must come back byte for byte, and the
// input as text, escaped here in every form JSON allows, must read back as itself: that is
// what catches a slip in escape handling rather than only a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/text/Json.h"

namespace {

using larivex::JsonError;
using larivex::JsonValue;

using larivex::fuzz::Require;

// A string that reads back must quote to a literal that reads as itself.
void CheckQuotesBack(const std::string& text) {
  JsonValue back;
  JsonError error;
  Require(larivex::ParseJson(larivex::JsonQuote(text), back, error));
  Require(back.IsString() && back.AsString() == text);
}

// Code points of valid UTF-8 text.
std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

// The text as a JSON literal with every character escaped, written here rather than by the
// writer under test: short escapes where they exist, else \uXXXX (pairs past U+FFFF), in
// upper or lower case hex. Reading it must give back the text.
std::string EscapeEverything(std::string_view text, bool shortForms, bool lowerHex) {
  std::string out = "\"";
  for (uint32_t point : CodePoints(text)) {
    const char* shortForm = nullptr;
    switch (point) {
      case '"':
        shortForm = "\\\"";
        break;
      case '\\':
        shortForm = "\\\\";
        break;
      case '/':
        shortForm = "\\/";
        break;
      case '\b':
        shortForm = "\\b";
        break;
      case '\f':
        shortForm = "\\f";
        break;
      case '\n':
        shortForm = "\\n";
        break;
      case '\r':
        shortForm = "\\r";
        break;
      case '\t':
        shortForm = "\\t";
        break;
      default:
        break;
    }
    if (shortForms && shortForm != nullptr) {
      out += shortForm;
      continue;
    }
    const auto unit = [&](uint32_t value) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, lowerHex ? "\\u%04x" : "\\u%04X", value);
      out += buffer;
    };
    if (point >= 0x10000) {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      unit(point);
    }
  }
  return out + "\"";
}

void CheckStrings(const JsonValue& value) {
  if (value.IsString()) CheckQuotesBack(value.AsString());
  for (const JsonValue& item : value.items()) CheckStrings(item);
  for (const auto& [key, member] : value.members()) {
    CheckQuotesBack(key);
    CheckStrings(member);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonValue value;
  JsonError error;
  if (larivex::ParseJson(text, value, error)) {
    CheckStrings(value);
    for (int indent : {-1, 2}) {
      const std::string written = value.Write(indent);
      JsonValue again;
      JsonError againError;
      Require(larivex::ParseJson(written, again, againError));
      Require(again.Write(indent) == written);
    }
  } else {
    Require(error.line >= 1 && error.column >= 1 && !error.message.empty());
  }
  // The same bytes as a string: valid UTF-8 quotes back as itself, other bytes as U+FFFD.
  JsonValue quoted;
  JsonError quotedError;
  Require(larivex::ParseJson(larivex::JsonQuote(text), quoted, quotedError));
  Require(quoted.IsString());
  if (quoted.AsString().find("\xEF\xBF\xBD") == std::string::npos) {
    Require(quoted.AsString() == text);
    for (int variant = 0; variant < 4; ++variant) {
      JsonValue escaped;
      JsonError escapedError;
      Require(larivex::ParseJson(EscapeEverything(text, variant & 1, variant & 2), escaped,
                                 escapedError));
      Require(escaped.AsString() == text);
    }
  }
  return 0;
}
