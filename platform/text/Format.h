// Numbers to text, one rule everywhere: composite format strings such as "Day {0}" or
// "Waktu: {0:00}:{1:00}", the general number form, rounding halves to the even neighbour, and a
// decimal separator that is always "." whatever the process locale.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/EnumNames.h"

namespace larivex {

// One value for a placeholder. It does not own text: build it inside the call that formats it.
class FormatArg {
 public:
  // true and false print as "True" and "False".
  template <class T>
  requires std::same_as<T, bool> FormatArg(T value) : kind_(Kind::Bool), bool_(value) {}

  // A plain char prints as that character; every other integer type in decimal.
  template <class T>
  requires std::integral<T> &&(!std::same_as<T, bool>)FormatArg(T value) {
    if constexpr (std::same_as<T, char>) {
      kind_ = Kind::Character;
      character_ = value;
    } else if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }

  FormatArg(float value) : kind_(Kind::Float), float_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "") {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

  // A listed member prints as its name, any other value as its integer.
  template <NamedEnum E>
  FormatArg(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) {
      kind_ = Kind::Text;
      text_ = name;
    } else if constexpr (std::is_signed_v<std::underlying_type_t<E>>) {
      kind_ = Kind::Signed;
      signed_ = static_cast<long long>(value);
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = static_cast<unsigned long long>(value);
    }
  }

  // What "{N}" writes.
  void AppendTo(std::string& out) const;
  // What "{N:00}" writes, minimumDigits being the number of zeros. Integers are padded; floats
  // and doubles are first rounded to an integer, halves to even. Text, truth values and
  // characters ignore the padding; NaN and infinities print as in AppendTo.
  void AppendPaddedTo(std::string& out, int minimumDigits) const;

 private:
  enum class Kind { Signed, Unsigned, Float, Double, Text, Bool, Character };
  Kind kind_ = Kind::Text;
  union {
    long long signed_;
    unsigned long long unsigned_ = 0;
    float float_;
    double double_;
    bool bool_;
    char character_;
  };
  std::string_view text_;
};

// Replaces "{N}" and "{N:0...0}" by the Nth argument; "{{" and "}}" write one brace. A
// placeholder naming a missing argument, with any other format (",5", ":F2") or malformed is
// written through unchanged.
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
requires(std::is_convertible_v<const Args&, FormatArg>&&...) std::string
    Format(std::string_view format, const Args&... args) {
  return Format(format, {FormatArg(args)...});
}

// The general form: at most 7 significant digits, no trailing zeros, the exponent form when the
// decimal exponent is below -4 or at least 7 (0.0001, 1E-05, 1234567, 1.234568E+07); "NaN",
// "Infinity", "-Infinity"; -0 gives "0".
std::string FloatToText(float value);
// As FloatToText with at most 15 significant digits (exponent form from 1E+15).
std::string DoubleToText(double value);

// Nearest integer, halves to the even neighbour (72.5 -> 72, 73.5 -> 74, -2.5 -> -2), whatever
// the floating-point rounding mode. Saturates to INT_MIN/INT_MAX; NaN gives 0.
int RoundToInt(float value);
// Largest integer not above value, with the same saturation rules.
int FloorToInt(float value);

// The text builder: appends line and a line feed.
void AppendLine(std::string& text, std::string_view line);

}  // namespace larivex
