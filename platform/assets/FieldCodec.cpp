/*
 * Reads JSON numbers and colours into C++ values and writes floats and colours back. The number
 * readers test the JSON type and any range first and assign out last, so a refused value leaves
 * the field as it was. The colour reader runs ReadFloat on the channels of a local colour, then
 * tells from the reader's error count whether the whole colour may be stored.
 */
#include "platform/assets/FieldCodec.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace larivex {

namespace field_codec {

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
  // Tested before the cast, since converting a double beyond float's range is undefined: 1e39 is
  // refused here, while 0.1 is merely rounded to the nearest float.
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
  // Both limits are exact as doubles, and converting a number outside them to int would be
  // undefined. 2147483648 stops here.
  if (number < -2147483648.0 || number > 2147483647.0) {
    reader.Error(value,
                 "expected a whole number from -2147483648 to 2147483647, found " + value.Write());
    return false;
  }
  out = value.IsInteger() ? static_cast<int>(value.AsInteger()) : static_cast<int>(number);
  return true;
}

JsonValue WriteFloat(float value) {
  if (!std::isfinite(value)) return JsonValue();
  // snprintf and strtod share the process locale, so the text always reads back.
  char buffer[32];
  // Nine significant digits always identify a float, so the loop ends with text that reads back.
  // 0.1f stops at six digits with "0.1"; 16777216.0f needs eight, as six give 16777200.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  // Parsed as a double, so 0.1f becomes 0.1 and not its widened value 0.10000000149.
  return JsonValue::MakeNumber(std::strtod(buffer, nullptr));
}

}  // namespace field_codec

void FieldCodec<Colour>::Read(const JsonValue& value, Colour& out, FieldReader& reader) {
  Colour colour;  // a is 1 unless given
  // In the order of kNames below, so one index picks the channel in both the list and the object
  // form.
  float* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
  const int errorsBefore = reader.errorCount();
  if (value.IsArray()) {
    const std::vector<JsonValue>& items = value.items();
    if (items.size() != 3 && items.size() != 4) {
      reader.Error(value,
                   "expected 3 or 4 numbers [r, g, b, a], found " + std::to_string(items.size()));
      return;
    }
    // With three items the loop never reaches channels[3], and a stays 1.
    for (std::size_t i = 0; i < items.size(); ++i) {
      reader.EnterIndex(i);
      field_codec::ReadFloat(items[i], *channels[i], reader);
      reader.Leave();
    }
  } else if (value.IsObject()) {
    static const char* const kNames[] = {"r", "g", "b", "a"};
    bool seen[4] = {false, false, false, false};
    for (const JsonValue::Member& member : value.members()) {
      reader.EnterField(member.first);
      int index = -1;
      for (int i = 0; i < 4; ++i) {
        if (member.first == kNames[i]) index = i;
      }
      if (index < 0) {
        reader.Error(member.second, "unknown field; a colour has r, g, b and a");
      } else {
        // Marked before the read, so "r": "x" reports its wrong type but not a missing r as well.
        seen[index] = true;
        field_codec::ReadFloat(member.second, *channels[index], reader);
      }
      reader.Leave();
    }
    if (!seen[0] || !seen[1] || !seen[2]) {
      reader.Error(value, "a colour needs r, g and b (a is 1 when left out)");
    }
  } else {
    reader.TypeError(value,
                     "a colour {\"r\": .., \"g\": .., \"b\": .., \"a\": ..} or [r, g, b, a]");
  }
  // The count may include errors from earlier fields, so only a rise matters. One bad channel
  // leaves all of out unchanged.
  if (reader.errorCount() == errorsBefore) out = colour;
}

JsonValue FieldCodec<Colour>::Write(const Colour& value) {
  JsonValue object = JsonValue::MakeObject();
  object.Set("r", field_codec::WriteFloat(value.r));
  object.Set("g", field_codec::WriteFloat(value.g));
  object.Set("b", field_codec::WriteFloat(value.b));
  object.Set("a", field_codec::WriteFloat(value.a));
  return object;
}

}  // namespace larivex
