/*
 * Checks the JSON parser, the value tree it builds and the writer that turns the tree back into
 * text. Parsing tests pin down the exact line and column of errors and values, the split between
 * exact integers and doubles, duplicate keys and the nesting limit. Writing tests cover layout,
 * number forms and string escapes, and a final round trip joins both halves. Tests that need a
 * valid document go through ParseOk, while those that expect a failure call ParseJson and look at
 * the error it fills in.
 */
#include "platform/text/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace larivex {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. After a failure the caller therefore goes on with whatever value the parser left,
// and its own checks may fail as well.
JsonValue ParseOk(std::string_view text) {
  JsonValue value;
  JsonError error;
  EXPECT_TRUE(ParseJson(text, value, error)) << "text: " << text << "\nerror: " << error.message
                                             << " at " << error.line << ":" << error.column;
  return value;
}

// Line and column both count from 1 and say where the parser must place the error, which is not
// always where it stopped reading.
struct MalformedCase {
  const char* text;
  int line;
  int column;
  const char* message;  // a part of the message
};

TEST(JsonParse, MalformedTextNamesLineAndColumn) {
  // The position is the place a writer would look at. A trailing comma is reported at the comma:
  // in {"a":1,} that is column 7. An unterminated array or object is reported where the innermost
  // open one began, not at the end of the text. A bad escape points at its backslash, a number out
  // of range at its first character, and a duplicate key at the second occurrence. Broken UTF-8 is
  // reported at the first byte of the sequence.
  const MalformedCase cases[] = {
      {"", 1, 1, "empty document"},
      {"  \n ", 2, 2, "empty document"},
      {"{\"a\" 1}", 1, 6, "expected ':' after object key"},
      {"{\"a\":1,}", 1, 7, "trailing comma in object"},
      {"[1,\n 2,\n]", 2, 3, "trailing comma in array"},
      {"[1 2]", 1, 4, "expected ',' or ']'"},
      {"{\"a\":1 \"b\":2}", 1, 8, "expected ',' or '}'"},
      {"{a:1}", 1, 2, "object key must be a string"},
      {"[1] x", 1, 5, "trailing text after the value"},
      {"{} {}", 1, 4, "trailing text after the value"},
      {"[x]", 1, 2, "unexpected character 'x'"},
      {"[\"é\", é]", 1, 7, "unexpected character 'é'"},
      {"[\x01]", 1, 2, "unexpected character U+0001"},
      {"// note\n{}", 1, 1, "unexpected character '/'"},
      {"[tru]", 1, 2, "expected true, false or null"},
      {"[nulll]", 1, 6, "expected ',' or ']'"},
      {"\n  \"abc", 2, 3, "unterminated string"},
      {"[\n [1,\n  2", 2, 2, "unterminated array"},
      {"{\"a\":", 1, 1, "unterminated object"},
      {"\"a\nb\"", 1, 3, "line break in string"},
      {"\"a\tb\"", 1, 3, "control character in string"},
      {"\"\\x\"", 1, 2, "invalid escape '\\x'"},
      {"\"ab\\u12G4\"", 1, 4, "invalid \\u escape"},
      {"\"\\uD800\"", 1, 2, "lone surrogate"},
      {"\"\\uDC00\"", 1, 2, "lone surrogate"},
      {"\"\\uD800\\u0041\"", 1, 2, "lone surrogate"},
      {"\"\\uD800\\n\"", 1, 2, "lone surrogate"},
      {"\"é\xFF\"", 1, 3, "invalid UTF-8"},
      {"\"\xC0\xAF\"", 1, 2, "invalid UTF-8"},          // overlong '/'
      {"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},      // encoded surrogate
      {"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"},  // past U+10FFFF
      {"\"\xE2\x82\"", 1, 2, "invalid UTF-8"},          // cut short
      {"[\x80]", 1, 2, "invalid UTF-8"},
      {"-", 1, 2, "expected a digit after '-'"},
      {"[-a]", 1, 3, "expected a digit after '-'"},
      {"01", 1, 2, "leading zero in number"},
      {"-00", 1, 3, "leading zero in number"},
      {"1.", 1, 3, "expected a digit after '.'"},
      {"[1.e5]", 1, 4, "expected a digit after '.'"},
      {"1e+", 1, 4, "expected a digit in the exponent"},
      {".5", 1, 1, "unexpected character '.'"},
      {"+1", 1, 1, "unexpected character '+'"},
      {"[1, 1e999]", 1, 5, "number out of range"},
      {"-1e999", 1, 1, "number out of range"},
      {"{\"foodId\":1,\n \"foodId\":2}", 2, 2, "duplicate key \"foodId\""},
      {"NaN", 1, 1, "unexpected character 'N'"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts with a value that is not null, so the last check of the loop fails if the parser
    // leaves its output untouched on an error.
    JsonValue value = JsonValue::MakeString("left over");
    JsonError error;
    EXPECT_FALSE(ParseJson(c.text, value, error));
    // Looks for a part of the message only, so its wording may grow without touching the table.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_TRUE(value.IsNull()) << "a failed parse must not leave a partial value";
  }
}

TEST(JsonParse, ColumnsCountCodePointsAndSkipTheByteOrderMark) {
  // The byte order mark takes no column, so the brace is at 1. The key's three characters take one
  // column each, whatever their byte length (2, 3 and 4), which puts the bracket at 9. The tab
  // counts as a single column, so the number is at 11.
  const JsonValue value = ParseOk("\xEF\xBB\xBF{\"é€😀\": [\t1]}");
  EXPECT_EQ(value.column(), 1);
  ASSERT_EQ(value.members().size(), 1u);
  const JsonValue& array = value.members()[0].second;
  EXPECT_EQ(array.column(), 9);
  EXPECT_EQ(array.items()[0].column(), 11);

  JsonValue ignored;
  JsonError error;
  // The same counting must hold for errors: bracket, quote, three characters, quote and space fill
  // columns 1 to 7, so x is at 8.
  EXPECT_FALSE(ParseJson("[\"é€😀\" x]", ignored, error));
  EXPECT_EQ(error.column, 8);
}

TEST(JsonParse, EscapesBecomeUtf8) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
      {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
      {R"("a\u0000b")", std::string("a\0b", 3)},
      {"\"raw é € 😀 \x7F\"", "raw \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonValue value = ParseOk(c.text);
    ASSERT_TRUE(value.IsString());
    EXPECT_EQ(value.AsString(), c.expected);
  }
}

TEST(JsonParse, IntegersStayExactAndOtherNumbersAreDoubles) {
  // A number is an integer when it has neither a point nor an exponent and fits in 64 signed bits.
  // So 1.0 and 1e2 are doubles, and 9223372036854775808, one past the highest, becomes a double
  // instead of an error. "-0" counts as an integer but keeps its sign when read as a double. A
  // value too small for a double, 1e-400, gives zero, unlike 1e999, which is refused.
  const struct {
    const char* text;
    bool integer;
    double asDouble;
  } cases[] = {
      {"0", true, 0.0},
      {"-0", true, -0.0},
      {"42", true, 42.0},
      {"9223372036854775807", true, 9223372036854775807.0},
      {"-9223372036854775808", true, -9223372036854775808.0},
      {"9223372036854775808", false, 9223372036854775808.0},
      {"-9223372036854775809", false, -9223372036854775808.0},
      {"1e2", false, 100.0},
      {"1.0", false, 1.0},
      {"-0.0", false, -0.0},
      {"2.5E-3", false, 0.0025},
      {"1e-400", false, 0.0},
      {"0.1", false, 0.1},
      {"1.7976931348623157e308", false, 1.7976931348623157e308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonValue value = ParseOk(c.text);
    ASSERT_TRUE(value.IsNumber());
    EXPECT_EQ(value.IsInteger(), c.integer);
    EXPECT_EQ(value.AsDouble(), c.asDouble);
    // Zero and negative zero compare equal, so the sign has to be checked separately.
    EXPECT_EQ(std::signbit(value.AsDouble()), std::signbit(c.asDouble));
  }
  // Compared as integers, because near these limits a double cannot tell neighbouring values
  // apart.
  EXPECT_EQ(ParseOk("9223372036854775807").AsInteger(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ParseOk("-9223372036854775808").AsInteger(), std::numeric_limits<std::int64_t>::min());
  // Exact beyond the 53 bits a double holds.
  EXPECT_EQ(ParseOk("9007199254740993").AsInteger(), 9007199254740993);
}

TEST(JsonParse, NestedValuesKnowWhereTheyStart) {
  const JsonValue root = ParseOk(
      "{\n"
      "  \"name\": \"Nasi\",\n"
      "  \"tags\": [true, null,\n"
      "           {\"g\": -1.5}]\n"
      "}\n");
  EXPECT_EQ(root.line(), 1);
  EXPECT_EQ(root.column(), 1);
  const JsonValue* name = root.Find("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->line(), 2);
  EXPECT_EQ(name->column(), 11);
  const JsonValue* tags = root.Find("tags");
  ASSERT_NE(tags, nullptr);
  ASSERT_EQ(tags->items().size(), 3u);
  EXPECT_EQ(tags->column(), 11);
  EXPECT_EQ(tags->items()[1].line(), 3);
  EXPECT_EQ(tags->items()[1].column(), 18);
  const JsonValue& inner = tags->items()[2];
  EXPECT_EQ(inner.line(), 4);
  EXPECT_EQ(inner.column(), 12);
  const JsonValue* grams = inner.Find("g");
  ASSERT_NE(grams, nullptr);
  EXPECT_EQ(grams->line(), 4);
  EXPECT_EQ(grams->column(), 18);
  EXPECT_EQ(grams->AsDouble(), -1.5);
}

TEST(JsonParse, RepeatedKeyIsFoundInLargeObjects) {
  std::string text = "{";
  // Leaves the object open after forty members and a comma, so each parse below can add its own
  // last member and the closing brace.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  JsonValue value;
  JsonError error;
  EXPECT_TRUE(ParseJson(text + "\"last\":0}", value, error)) << error.message;
  EXPECT_EQ(value.members().size(), 41u);
  // k3 is the fourth key, far from its repetition, so a check against only the nearest keys would
  // miss it.
  EXPECT_FALSE(ParseJson(text + "\"k3\":0}", value, error));
  EXPECT_EQ(error.message, "duplicate key \"k3\"");
  // Keys compare after escapes are decoded.
  EXPECT_FALSE(ParseJson(R"({"a":1,"\u0061":2})", value, error));
  EXPECT_EQ(error.message, "duplicate key \"a\"");
}

TEST(JsonParse, NestingIsLimitedTo256) {
  // Repeats the brackets around the inner text; the scalar inside does not count as a level, so
  // 256 arrays around a 1 still parse.
  const auto nested = [](int depth, char open, char close, const std::string& inside) {
    return std::string(depth, open) + inside + std::string(depth, close);
  };
  JsonValue value;
  JsonError error;
  EXPECT_TRUE(ParseJson(nested(256, '[', ']', "1"), value, error)) << error.message;
  EXPECT_FALSE(ParseJson(nested(257, '[', ']', "1"), value, error));
  EXPECT_EQ(error.message, "nesting deeper than 256");
  // The error points at the bracket that goes one level too deep, the 257th character.
  EXPECT_EQ(error.column, 257);

  // These 300 objects are never closed, yet the depth is reported rather than an unterminated
  // object, so the limit applies on the way in, before the end of the text is reached.
  std::string objects;
  for (int i = 0; i < 300; ++i) objects += "{\"a\":";
  EXPECT_FALSE(ParseJson(objects, value, error));
  EXPECT_EQ(error.message, "nesting deeper than 256");
  // Far deeper than any stack could take by recursion.
  EXPECT_FALSE(ParseJson(std::string(1000000, '['), value, error));
  EXPECT_EQ(error.message, "nesting deeper than 256");
}

TEST(JsonValue, SetReplacesOrAppendsAndFindNeedsAnObject) {
  JsonValue object = JsonValue::MakeObject();
  object.Set("b", JsonValue::MakeInteger(1));
  object.Set("a", JsonValue::MakeInteger(2));
  // Replacing keeps the member's place: b stays first, with its new value, and no third member is
  // added. Members otherwise keep the order in which they were set.
  object.Set("b", JsonValue::MakeString("x"));
  ASSERT_EQ(object.members().size(), 2u);
  EXPECT_EQ(object.members()[0].first, "b");
  EXPECT_EQ(object.members()[0].second.AsString(), "x");
  EXPECT_EQ(object.Find("a")->AsInteger(), 2);
  EXPECT_EQ(object.Find("c"), nullptr);
  // Find on an array or a string gives null instead of failing. The parsed value is a temporary,
  // so the result may be compared here but not kept.
  EXPECT_EQ(ParseOk("[\"a\"]").Find("a"), nullptr);
  EXPECT_EQ(JsonValue::MakeString("a").Find("a"), nullptr);
}

TEST(JsonWrite, CompactAndPrettyLayout) {
  JsonValue root = JsonValue::MakeObject();
  root.Set("n", JsonValue::MakeInteger(-7));
  JsonValue list = JsonValue::MakeArray();
  list.Append(JsonValue::MakeBool(true));
  // A default-built value is null, and it is written as such.
  list.Append(JsonValue());
  list.Append(JsonValue::MakeArray());
  root.Set("list", std::move(list));
  root.Set("o", JsonValue::MakeObject());
  // Without an argument everything goes on one line with no spaces. With an indent, each element
  // gets its own line, but an empty array or object stays closed on one line in both layouts.
  EXPECT_EQ(root.Write(), R"({"n":-7,"list":[true,null,[]],"o":{}})");
  EXPECT_EQ(root.Write(2),
            "{\n"
            "  \"n\": -7,\n"
            "  \"list\": [\n"
            "    true,\n"
            "    null,\n"
            "    []\n"
            "  ],\n"
            "  \"o\": {}\n"
            "}");
}

TEST(JsonWrite, NumbersUseTheShortestExactForm) {
  // Doubles get as many digits as are needed to read the same value back: 0.1 needs one, 0.1 + 0.2
  // needs seventeen. A whole double is written as 100.0, because "100" would come back as an
  // integer. JSON has no form for NaN or infinity, so these become null and do not survive a round
  // trip.
  const struct {
    JsonValue value;
    const char* written;
  } cases[] = {
      {JsonValue::MakeInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {JsonValue::MakeNumber(0.1), "0.1"},
      {JsonValue::MakeNumber(1.0 / 3.0), "0.3333333333333333"},
      {JsonValue::MakeNumber(0.1 + 0.2), "0.30000000000000004"},
      {JsonValue::MakeNumber(100.0), "100.0"},
      {JsonValue::MakeNumber(-0.0), "-0.0"},
      {JsonValue::MakeNumber(1e300), "1e+300"},
      {JsonValue::MakeNumber(std::nan("")), "null"},
      {JsonValue::MakeNumber(-std::numeric_limits<double>::infinity()), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.Write(), c.written);
  // A negative zero read as an integer is written without a fraction, unlike the double above, so
  // both kinds stay apart.
  EXPECT_EQ(ParseOk("-0").Write(), "-0");
  EXPECT_EQ(ParseOk("1e2").Write(), "100.0");
}

TEST(JsonQuote, EscapesWhatJsonRequiresAndKeepsUtf8) {
  EXPECT_EQ(JsonQuote("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(JsonQuote("\n\t\r\b\f"), R"("\n\t\r\b\f")");
  // The explicit length keeps the zero byte in the string; control characters without a short
  // escape get four hex digits.
  EXPECT_EQ(JsonQuote(std::string("\x01\x1F\0", 3)), R"("\u0001\u001F\u0000")");
  EXPECT_EQ(JsonQuote("é € 😀 /"), "\"é € 😀 /\"");
  // Each byte that is not part of valid UTF-8 is replaced by U+FFFD: one for the FF and two for
  // the cut-off pair E2 82. The literals are split because a hex escape runs on as long as hex
  // digits follow and would swallow the b.
  EXPECT_EQ(JsonQuote("a\xFF"
                      "b\xE2\x82"),
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonWrite, RoundTripKeepsEveryValue) {
  // Gathers values that are easy to lose: the largest 64-bit integer, the smallest positive double
  // (5e-324), a whole number written with an exponent, escapes beside raw UTF-8, empty containers
  // and a nested negative zero.
  const char* text =
      R"({"id":"nasi_goreng","kcal":250,"gi":0.1,"big":9223372036854775807,)"
      R"("tiny":5e-324,"neg":-1.25e-7,"hundred":1e2,"text":"baris\n\"kutip\" é 😀 \u0001",)"
      R"("list":[true,false,null,[],{},[[-0]]],"nested":{"a":{"b":[1,2.5]}}})";
  const JsonValue original = ParseOk(text);
  for (int indent : {-1, 0, 2, 4}) {
    SCOPED_TRACE(indent);
    const std::string written = original.Write(indent);
    const JsonValue again = ParseOk(written);
    // Writing what was read back gives the same text only if every value survived.
    EXPECT_EQ(again.Write(indent), written);
    // Compares with the original document in compact form, so the indent used in between must not
    // change any value.
    EXPECT_EQ(again.Write(), original.Write());
    // The comparisons above only match the writer's text with itself, so a value lost in the first
    // parse would pass them. These lines check a few values against what the source text says.
    EXPECT_EQ(again.Find("tiny")->AsDouble(), 5e-324);
    EXPECT_FALSE(again.Find("hundred")->IsInteger());
    EXPECT_EQ(again.Find("big")->AsInteger(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(again.Find("text")->AsString(), "baris\n\"kutip\" é 😀 \x01");
  }
}

}  // namespace
}  // namespace larivex
