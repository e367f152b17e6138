/*
 * Turns text into numbers for the field codecs, refusing whatever is not a number from end to end.
 * The C library does the conversion, but only after the text has passed a stricter check here. A
 * list is split at its commas and each trimmed item goes through the same path as a single number.
 */
#include "platform/core/ComponentType.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace larivex::value_text {

namespace {

// At least one digit must stand before or after the point: "1." and ".5" pass, "." and "1e" do
// not.
bool IsNumberText(std::string_view text) {
  // The "C" grammar only: sign, digits, one point, exponent; no hex, inf or nan.
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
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
  // strtod alone would accept hex, inf, nan and leading spaces, and would stop silently at
  // trailing text.
  if (!IsNumberText(text)) return false;
  // The process never leaves the "C" locale, so strtod reads '.' as the decimal point.
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // Only overflow is refused: "1e999" fails, while a number too small to represent is kept as the
  // tiny value or zero that strtod gives.
  if (errno == ERANGE && std::isinf(value)) return false;
  out = value;
  return true;
}

bool ParseLong(std::string_view text, long long& out) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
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

// "1, 2,3" gives 1, 2 and 3. An empty item fails, so "" and "1," are refused; out then holds the
// items read before the bad one.
bool ParseNumberList(std::string_view text, std::vector<double>& out) {
  out.clear();
  while (true) {
    const size_t comma = text.find(',');
    double value = 0.0;
    if (!ParseDouble(Trim(text.substr(0, comma)), value)) return false;
    out.push_back(value);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace larivex::value_text
