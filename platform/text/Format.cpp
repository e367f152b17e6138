#include "platform/text/Format.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace larivex {
namespace {

// Decimal digits of value, at least minimumDigits of them (zeros in front).
void AppendDigits(std::string& out, unsigned long long value, int minimumDigits) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int pad = count; pad < minimumDigits; ++pad) out.push_back('0');
  while (count > 0) out.push_back(digits[--count]);
}

void AppendSigned(std::string& out, long long value, int minimumDigits) {
  // Negating in unsigned arithmetic keeps LLONG_MIN well defined.
  unsigned long long magnitude = static_cast<unsigned long long>(value);
  if (value < 0) {
    out.push_back('-');
    magnitude = 0 - magnitude;
  }
  AppendDigits(out, magnitude, minimumDigits);
}

// Works on the magnitude so that every step is exact: a - floor(a) loses nothing for a >= 0,
// which keeps the result independent of the floating-point rounding mode.
double RoundHalfEven(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 4503599627370496.0)) return value;  // 2^52 and up: already whole (or NaN)
  const double floor = std::floor(magnitude);
  const double fraction = magnitude - floor;
  double rounded = floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  return std::signbit(value) ? -rounded : rounded;
}

int SaturateToInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

// printf's "%g" with the given precision, rewritten into the one house form.
std::string GeneralText(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";  // also -0

  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
  std::string text;
  if (length <= 0) return text;
  text.reserve(static_cast<size_t>(length));
  bool inSeparator = false;
  for (int i = 0; i < length && i < static_cast<int>(sizeof buffer) - 1; ++i) {
    const char c = buffer[i];
    const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e';
    if (numeric) {
      text.push_back(c == 'e' ? 'E' : c);
      inSeparator = false;
    } else if (!inSeparator) {
      // Whatever the locale calls its decimal point (possibly several bytes) becomes '.'.
      text.push_back('.');
      inSeparator = true;
    }
  }
  return text;
}

// Whole number text of an already rounded value; "%.0f" prints integral doubles exactly and
// uses no decimal point, so the locale cannot reach it. -0 prints without its sign.
void AppendWhole(std::string& out, double whole, int minimumDigits) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(whole));
  if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return;
  if (whole < 0.0) out.push_back('-');
  for (int pad = length; pad < minimumDigits; ++pad) out.push_back('0');
  out.append(buffer, static_cast<size_t>(length));
}

struct Placeholder {
  bool valid = false;
  size_t index = 0;
  int zeros = 0;  // 0 when there is no ":00" part
};

// body is the text between the braces: digits, optionally ':' and one or more zeros.
Placeholder ParsePlaceholder(std::string_view body, size_t argumentCount) {
  Placeholder result;
  size_t i = 0;
  size_t index = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    index = index * 10 + static_cast<size_t>(body[i] - '0');
    if (index > argumentCount) return result;  // missing argument; also stops overflow
    ++i;
  }
  if (i == 0 || index >= argumentCount) return result;
  if (i < body.size()) {
    if (body[i] != ':' || i + 1 == body.size()) return result;
    for (size_t j = i + 1; j < body.size(); ++j) {
      if (body[j] != '0') return result;
    }
    const size_t zeros = body.size() - i - 1;
    result.zeros = zeros > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(zeros);
  }
  result.valid = true;
  result.index = index;
  return result;
}

}  // namespace

void FormatArg::AppendTo(std::string& out) const {
  switch (kind_) {
    case Kind::Signed:
      AppendSigned(out, signed_, 1);
      break;
    case Kind::Unsigned:
      AppendDigits(out, unsigned_, 1);
      break;
    case Kind::Float:
      out += FloatToText(float_);
      break;
    case Kind::Double:
      out += DoubleToText(double_);
      break;
    case Kind::Text:
      out.append(text_.data(), text_.size());
      break;
    case Kind::Bool:
      out += bool_ ? "True" : "False";
      break;
    case Kind::Character:
      out.push_back(character_);
      break;
  }
}

// A negative number keeps its sign in front and pads only its digits: -5 with "00" is "-05".
void FormatArg::AppendPaddedTo(std::string& out, int minimumDigits) const {
  switch (kind_) {
    case Kind::Signed:
      AppendSigned(out, signed_, minimumDigits);
      break;
    case Kind::Unsigned:
      AppendDigits(out, unsigned_, minimumDigits);
      break;
    case Kind::Float:
    case Kind::Double: {
      const double value = kind_ == Kind::Float ? static_cast<double>(float_) : double_;
      if (std::isfinite(value)) {
        AppendWhole(out, RoundHalfEven(value), minimumDigits);
      } else {
        AppendTo(out);
      }
      break;
    }
    default:
      AppendTo(out);
      break;
  }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    const size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.append(format.data() + i, format.size() - i);
      break;
    }
    const Placeholder placeholder =
        ParsePlaceholder(format.substr(i + 1, close - i - 1), args.size());
    if (!placeholder.valid) {
      out.append(format.data() + i, close + 1 - i);
    } else if (placeholder.zeros > 0) {
      args[placeholder.index].AppendPaddedTo(out, placeholder.zeros);
    } else {
      args[placeholder.index].AppendTo(out);
    }
    i = close + 1;
  }
  return out;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FloatToText(float value) {
  return GeneralText(static_cast<double>(value), 7);
}

std::string DoubleToText(double value) {
  return GeneralText(value, 15);
}

int RoundToInt(float value) {
  return SaturateToInt(RoundHalfEven(static_cast<double>(value)));
}

int FloorToInt(float value) {
  return SaturateToInt(std::floor(static_cast<double>(value)));
}

void AppendLine(std::string& text, std::string_view line) {
  text.append(line.data(), line.size());
  text.push_back('\n');
}

}  // namespace larivex
