/*
 * Turns text and JSON values into doubles, floats, ints and number lists, and floats back into
 * JSON. Text passes a strict grammar check before strtod or strtoll sees it, since those functions
 * skip leading spaces and stop quietly at trailing text. JSON numbers are widened to double first
 * and range-checked before they are narrowed. A single number's out is written only on success, so
 * a failed read leaves the caller's value as it was.
 */
#include "platform/fields/FieldCodec.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace larivex {

namespace field_codec {

namespace {

bool IsNumberText(std::string_view text) {
  // The "C" grammar only: sign, digits, one point, exponent; no hex, inf or nan.
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass but "." and "-" do not.
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ParseDouble(std::string_view text, double& out) {
  if (!IsNumberText(text)) return false;
  // The process never leaves the "C" locale, so strtod reads '.' as the decimal point.
  const std::string copy(text);
  // strtod sets errno on a range error but never clears it, so an old ERANGE would be misread
  // below.
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // ERANGE can also mean underflow, hence the second test: "1e999" is refused, while "1e-999"
  // passes as zero or a tiny value.
  if (errno == ERANGE && std::isinf(value)) return false;
  out = value;
  return true;
}

bool ParseLong(std::string_view text, long long& out) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Refuses an empty text and a lone sign, which the digit loop below would let through.
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return false;
  const std::string copy(text);
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  out = value;
  return true;
}

bool ParseNumberList(std::string_view text, std::vector<double>& out) {
  out.clear();
  while (true) {
    const size_t comma = text.find(',');
    double value = 0.0;
    // An empty item fails, so "", "1,,2" and "1," are refused; out then still holds the items read
    // before it.
    if (!ParseDouble(Trim(text.substr(0, comma)), value)) return false;
    out.push_back(value);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool FloatFromText(std::string_view text, float& out, std::string& error) {
  double value = 0.0;
  // Tested before the cast, because converting a double beyond the float range is undefined
  // behaviour.
  if (!ParseDouble(text, value) || std::fabs(value) > static_cast<double>(FLT_MAX)) {
    error = "expected a number, found '" + std::string(text) + "'";
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

namespace {

// Exact for integers up to 2^53 and for every other number.
double NumberOf(const JsonValue& value) {
  return value.IsInteger() ? static_cast<double>(value.AsInteger()) : value.AsDouble();
}

}  // namespace

bool ReadFloat(const JsonValue& value, float& out, FieldReader& reader) {
  if (!value.IsNumber()) {
    reader.TypeError(value, "a number");
    return false;
  }
  const double number = NumberOf(value);
  if (std::fabs(number) > static_cast<double>(FLT_MAX)) {
    reader.Error(value,
                 "expected a number within the range of a 32-bit float, found " + value.Write());
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

bool ReadDouble(const JsonValue& value, double& out, FieldReader& reader) {
  if (!value.IsNumber()) {
    reader.TypeError(value, "a number");
    return false;
  }
  out = NumberOf(value);
  return true;
}

bool ReadInt(const JsonValue& value, int& out, FieldReader& reader) {
  if (!value.IsNumber()) {
    reader.TypeError(value, "a whole number");
    return false;
  }
  // 52.0 and 1e3 are whole numbers too; the range test is done on the double so that
  // numbers beyond 64 bits are caught as well.
  const double number = NumberOf(value);
  if (std::trunc(number) != number) {
    reader.Error(value, "expected a whole number, found " + value.Write());
    return false;
  }
  // Both bounds are exact as doubles, so the comparison itself loses nothing.
  if (number < -2147483648.0 || number > 2147483647.0) {
    reader.Error(value,
                 "expected a whole number from -2147483648 to 2147483647, found " + value.Write());
    return false;
  }
  out = value.IsInteger() ? static_cast<int>(value.AsInteger()) : static_cast<int>(number);
  return true;
}

JsonValue WriteFloat(float value) {
  // JSON has no form for infinity or NaN, so both become a default JsonValue.
  if (!std::isfinite(value)) return JsonValue();
  // snprintf and strtod share the process locale, so the text always reads back.
  char buffer[32];
  // Nine significant digits identify any float, so a match comes at 9 at the latest. 0.1f stops at
  // 6 with "0.1"; 16777216 needs 8, since 6 and 7 digits read back as 16777200 and 16777220.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  // Read as a double, so 0.1f yields 0.1 and not 0.10000000149.
  return JsonValue::MakeNumber(std::strtod(buffer, nullptr));
}

}  // namespace field_codec

}  // namespace larivex
