/*
 * Checks how numbers, enums and strings are turned into text, how floats are turned into ints, and
 * how placeholders in a format string are filled. Most tests walk a table of inputs and expected
 * results, with a message that names the failing row. The number texts come first, then the two
 * float-to-int functions, then Format, whose padded floats follow the same half-to-even rule as
 * RoundToInt. Two tests change state of the running process, the rounding mode and the numeric
 * locale, and must put it back so that later tests are not affected.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace larivex {
namespace {

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDoubleInfinity = std::numeric_limits<double>::infinity();

// Snack is left out of the member table below on purpose, so that Format meets a value without a
// name and has to fall back to its number, 7.
enum class Meal { Breakfast, Lunch, Snack = 7 };

std::span<const EnumMember<Meal>> EnumMembers(Meal) {
  static constexpr EnumMember<Meal> kMembers[] = {{Meal::Breakfast, "Breakfast"},
                                                  {Meal::Lunch, "Lunch"}};
  return kMembers;
}

// Fixes when a float is written plainly and when with an exponent, how it is rounded, and the
// words used for values that are not finite.
TEST(FloatToTextTest, GeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // Seven digits are kept. 9999999 has seven and stays plain, while 12345678 has eight, so it is
  // rounded to 1.234568 and written with E+07. Small values stay plain down to 0.0001; 0.00001
  // becomes 1E-05, with at least two exponent digits. Negative zero loses its sign.
  const Case cases[] = {
      {250.0f, "250"},
      {12.5f, "12.5"},
      {-12.5f, "-12.5"},
      {0.05f, "0.05"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.00012345678f, "0.0001234568"},
      {1.5e-10f, "1.5E-10"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {16777216.0f, "1.677722E+07"},
      {-16777216.0f, "-1.677722E+07"},
      {FLT_MAX, "3.402823E+38"},
      {FLT_TRUE_MIN, "1.401298E-45"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {kFloatNaN, "NaN"},
      {kFloatInfinity, "Infinity"},
      {-kFloatInfinity, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToText(c.value), c.expected) << "value " << static_cast<double>(c.value);
  }
}

TEST(DoubleToTextTest, GeneralFormWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // With fifteen digits, 0.1 + 0.2 (really 0.30000000000000004) reads as 0.3, so this text is for
  // display and does not always give the same double back. 999999999999999 has fifteen digits and
  // stays plain; 1e15 has sixteen and takes an exponent. The float 0.1 widened to double shows its
  // own error from the ninth decimal on.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {static_cast<double>(0.1f), "0.100000001490116"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {1e300, "1E+300"},
      {-2.5e-300, "-2.5E-300"},
      {-0.0, "0"},
      {kDoubleNaN, "NaN"},
      {kDoubleInfinity, "Infinity"},
      {-kDoubleInfinity, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToText(c.value), c.expected) << "value " << c.value;
  }
}

// Every mode the platform lets us set; halves must go to even under each of them.
std::vector<int> RoundingModes() {
  // Round-to-nearest is taken as present. The other modes are optional macros in the C++ standard,
  // so each is added only where the platform defines it.
  std::vector<int> modes = {FE_TONEAREST};
#ifdef FE_UPWARD
  modes.push_back(FE_UPWARD);
#endif
#ifdef FE_DOWNWARD
  modes.push_back(FE_DOWNWARD);
#endif
#ifdef FE_TOWARDZERO
  modes.push_back(FE_TOWARDZERO);
#endif
  return modes;
}

// Runs the whole table once per rounding mode, because a conversion that leans on the current mode
// would give 73 for 72.5 when rounding upward.
TEST(RoundToIntTest, HalvesGoToEvenInEveryRoundingMode) {
  struct Case {
    float value;
    int expected;
  };
  // Some rows catch the shortcut of adding a half and flooring. 0.49999997 + 0.5 rounds to 1 in
  // float arithmetic, which would give 1 instead of 0, and 8388609 + 0.5 would move to the even
  // neighbour 8388610. From 2^31 upward the result sticks at INT_MAX, below -2^31 at INT_MIN, and
  // NaN gives 0.
  const Case cases[] = {
      {72.5f, 72},
      {73.5f, 74},
      {-2.5f, -2},
      {-3.5f, -4},
      {0.5f, 0},
      {-0.5f, 0},
      {1.5f, 2},
      {2.4999999f, 2},
      {2.5000002f, 3},
      {0.49999997f, 0},
      {-0.49999997f, 0},
      {-2.5000002f, -3},
      {72.4f, 72},
      {72.6f, 73},
      {8388609.0f, 8388609},  // odd and already whole
      {-2147483648.0f, INT_MIN},
      {2147483520.0f, 2147483520},  // largest float below 2^31
      {2147483648.0f, INT_MAX},
      {3.0e9f, INT_MAX},
      {-3.0e9f, INT_MIN},
      {FLT_MAX, INT_MAX},
      {kFloatInfinity, INT_MAX},
      {-kFloatInfinity, INT_MIN},
      {kFloatNaN, 0},
  };
  const int original = std::fegetround();
  for (int mode : RoundingModes()) {
    // A mode that is defined but cannot be set is skipped; otherwise the rows would run under the
    // previous mode and be reported under the wrong one.
    if (std::fesetround(mode) != 0) continue;
    for (const Case& c : cases) {
      const int rounded = RoundToInt(c.value);
      // The usual mode is back before the check, so that only RoundToInt runs under the changed
      // mode and the test library's own number printing does not.
      std::fesetround(original);
      EXPECT_EQ(rounded, c.expected)
          << "value " << static_cast<double>(c.value) << " mode " << mode;
      // Needed for the next row, since the check above ran in the original mode.
      std::fesetround(mode);
    }
    // Leaves the loop body in the original mode, also after the last row, so nothing leaks into
    // other tests.
    std::fesetround(original);
  }
}

TEST(FloorToIntTest, FloorsAndSaturates) {
  struct Case {
    float value;
    int expected;
  };
  // Flooring goes toward minus infinity, so -2.3 gives -3 where a plain cast would give -2.
  // 0.99999994 is the largest float below 1 and must still give 0. Values outside the int range
  // stick at its ends, and NaN gives 0, as in RoundToInt.
  const Case cases[] = {
      {2.7f, 2},
      {-2.3f, -3},
      {-0.0f, 0},
      {5.0f, 5},
      {-5.0f, -5},
      {0.99999994f, 0},
      {-2147483648.0f, INT_MIN},
      {2147483520.0f, 2147483520},
      {2147483648.0f, INT_MAX},
      {-3.0e9f, INT_MIN},
      {kFloatInfinity, INT_MAX},
      {-kFloatInfinity, INT_MIN},
      {kFloatNaN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloorToInt(c.value), c.expected) << "value " << static_cast<double>(c.value);
  }
}

TEST(FormatTest, PlaceholdersAndPadding) {
  struct Case {
    const char* what;
    std::string actual;
    const char* expected;
  };
  // A typed null pointer, so that the argument goes in as C text; it has to print as nothing.
  const char* noText = nullptr;
  const std::string name = "Sari";
  // The Format calls run while the table is built, and the loop only compares. Zeros after the
  // colon set a minimum digit count that leaves the sign out: -7.5 rounds to -8 and becomes
  // "-008", while -0.4 rounds to zero and gives "00" without a sign. 1e20 is beyond 64-bit
  // integers and still prints in full. In "{{{0}}}" the outer pairs become single braces around
  // the value, giving "{5}". A placeholder that is malformed or has no argument is copied as it
  // stands, and the text after it is still processed.
  const Case cases[] = {
      {"rounded calories, half down", Format("Kalori: {0} kcal", RoundToInt(72.5f)),
       "Kalori: 72 kcal"},
      {"rounded calories, half up", Format("Kalori: {0} kcal", RoundToInt(73.5f)),
       "Kalori: 74 kcal"},
      {"padding shorter than the number", Format("Waktu: {0:00}:{1:00}", 480, 0), "Waktu: 480:00"},
      {"padding", Format("Waktu: {0:00}:{1:00}", 5, 30), "Waktu: 05:30"},
      {"int", Format("Day {0}", 1), "Day 1"},
      {"whole float", Format("{0} menit", 30.0f), "30 menit"},
      {"fractional float", Format("{0} menit", 12.5f), "12.5 menit"},
      {"double", Format("{0}", 0.1), "0.1"},
      {"listed enum member", Format("Meal {0}", Meal::Lunch), "Meal Lunch"},
      {"unlisted enum value", Format("Meal {0}", Meal::Snack), "Meal 7"},
      {"order and repetition", Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
      {"two-digit index", Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
      {"bool", Format("{0}/{1}", true, false), "True/False"},
      {"char", Format("[{0}]", 'x'), "[x]"},
      {"signed char is a number", Format("{0}", static_cast<signed char>(65)), "65"},
      {"std::string", Format("Halo {0}", name), "Halo Sari"},
      {"null text", Format("[{0}]", noText), "[]"},
      {"smallest long long", Format("{0}", LLONG_MIN), "-9223372036854775808"},
      {"largest unsigned", Format("{0}", ULLONG_MAX), "18446744073709551615"},
      {"negative padded", Format("{0:00}", -5), "-05"},
      {"negative longer than padding", Format("{0:00}", -123), "-123"},
      {"unsigned padded", Format("{0:000}", 7u), "007"},
      {"float padded, half to even", Format("{0:00}:{1:00}", 2.5f, 3.5f), "02:04"},
      {"negative float padded", Format("{0:000}", -7.5f), "-008"},
      {"float rounding to zero keeps no sign", Format("{0:00}", -0.4f), "00"},
      {"large double padded", Format("{0:0}", 1e20), "100000000000000000000"},
      {"NaN ignores padding", Format("{0:00}", kFloatNaN), "NaN"},
      {"infinity ignores padding", Format("{0:00}", -kDoubleInfinity), "-Infinity"},
      {"text ignores padding", Format("{0:000}", "ab"), "ab"},
      {"bool ignores padding", Format("{0:000}", true), "True"},
      {"escaped braces", Format("{{0}}", 5), "{0}"},
      {"escapes around a placeholder", Format("{{{0}}}", 5), "{5}"},
      {"missing argument", Format("a {3} b {0}", 1, 2), "a {3} b 1"},
      {"no arguments", Format("{0}", std::initializer_list<FormatArg>{}), "{0}"},
      {"huge index", Format("{99999999999999999999999}", 1), "{99999999999999999999999}"},
      {"other format", Format("{0:F2}", 1.5f), "{0:F2}"},
      {"alignment", Format("{0,5}", 1), "{0,5}"},
      {"zeros after other text", Format("{0:0#}", 1), "{0:0#}"},
      {"empty format", Format("{0:}", 1), "{0:}"},
      {"empty placeholder", Format("{}", 1), "{}"},
      {"negative index", Format("{-1}", 1), "{-1}"},
      {"name instead of index", Format("{x}{0}", 1), "{x}1"},
      {"space inside", Format("{ 0}", 1), "{ 0}"},
      {"unclosed", Format("Day {0", 1), "Day {0"},
      {"lone closing brace", Format("a}b {0}", 1), "a}b 1"},
      {"no placeholder", Format("Kalori", 1), "Kalori"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(FormatTest, SpanOfArguments) {
  // Arguments gathered beforehand go in through a span and are numbered like direct ones: {0} is 5
  // and {1} is "menit".
  const FormatArg args[] = {FormatArg(5), FormatArg("menit")};
  EXPECT_EQ(Format("{0} {1}", std::span<const FormatArg>(args)), "5 menit");
}

// The line feed comes after the added text, not before it. The first call, with an empty line,
// therefore only ends "Nama: Sari"; without it "Kalori: 72" would run on in the same line.
TEST(AppendLineTest, AppendsLineAndLineFeed) {
  std::string text = "Nama: Sari";
  AppendLine(text, "");
  AppendLine(text, "Kalori: 72");
  EXPECT_EQ(text, "Nama: Sari\nKalori: 72\n");
}

// A locale whose decimal point is a comma must not leak into the text.
class FormatLocaleTest : public testing::Test {
 protected:
  // Platforms spell locale names differently, so several are tried until one is accepted and
  // really prints a comma. An accepted name alone is not enough, since the test would then prove
  // nothing.
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr && DecimalPointIsComma()) return;
    }
    // The last accepted candidate may still be active although it prints no comma, so the locale
    // is reset before the test is skipped.
    std::setlocale(LC_NUMERIC, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // The locale belongs to the whole process. "C" is the one a program starts with, so the tests
  // that follow see the usual decimal point.
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

  // Asks the C library to print a number instead of trusting the locale's name. The text needs
  // four bytes with its terminator, and snprintf would cut off anything longer than the buffer.
  static bool DecimalPointIsComma() {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    return std::string(text) == "0,5";
  }
};

// Covers the separate ways a number gets into text: plain, with an exponent, as a double, and
// through Format with and without padding.
TEST_F(FormatLocaleTest, DecimalSeparatorIsAlwaysAPoint) {
  EXPECT_EQ(FloatToText(12.5f), "12.5");
  EXPECT_EQ(FloatToText(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(FloatToText(12345678.0f), "1.234568E+07");
  EXPECT_EQ(DoubleToText(0.25), "0.25");
  EXPECT_EQ(Format("{0} menit, {1:00}", 7.5f, 2.5), "7.5 menit, 02");
}

}  // namespace
}  // namespace larivex
