/*
 * Converts colours and vectors to and from the text the tools use, and colours to and from JSON.
 * Both text readers parse a number list, check its length and only then assign. The JSON reader
 * accepts an array or an object, collects its problems in the FieldReader and hands over a colour
 * only if it added none.
 */
#include "platform/core/CoreFieldCodecs.h"

#include "platform/text/Format.h"

namespace larivex {

std::string FieldCodec<Colour>::ToText(const Colour& c) {
  return FloatToText(c.r) + "," + FloatToText(c.g) + "," + FloatToText(c.b) + "," +
         FloatToText(c.a);
}

// A failure leaves out as it was. Three numbers get an alpha of 1, so "1,0.5,0" reads as 1, 0.5,
// 0, 1.
bool FieldCodec<Colour>::FromText(std::string_view text, Colour& out, std::string& error) {
  std::vector<double> n;
  if (!field_codec::ParseNumberList(text, n) || (n.size() != 3 && n.size() != 4)) {
    error = "expected a colour R,G,B[,A], found '" + std::string(text) + "'";
    return false;
  }
  out = Colour{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
               n.size() == 4 ? static_cast<float>(n[3]) : 1.0f};
  return true;
}

void FieldCodec<Colour>::Read(const JsonValue& value, Colour& out, FieldReader& reader) {
  Colour colour;  // a is 1 unless given
  // Array positions and indices into kNames both select through this table, so the two must keep
  // the order r, g, b, a.
  float* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
  // The reader may already carry errors from other fields; comparing with this count judges this
  // colour alone.
  const int errorsBefore = reader.errorCount();
  if (value.IsArray()) {
    const std::vector<JsonValue>& items = value.items();
    if (items.size() != 3 && items.size() != 4) {
      reader.Error(value,
                   "expected 3 or 4 numbers [r, g, b, a], found " + std::to_string(items.size()));
      return;
    }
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
      // Stays -1 for a name that is no channel; the error is reported and the remaining members
      // are still read.
      int index = -1;
      for (int i = 0; i < 4; ++i) {
        if (member.first == kNames[i]) index = i;
      }
      if (index < 0) {
        reader.Error(member.second, "unknown field; a colour has r, g, b and a");
      } else {
        // Set even if the number then fails to read, so a bad value is not also reported as a
        // missing channel.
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
  // Nothing is assigned after an error, so out never ends up with some channels new and others
  // old.
  if (reader.errorCount() == errorsBefore) out = colour;
}

// Alpha is written even when it is 1, so the object form is complete without the reader's default.
JsonValue FieldCodec<Colour>::Write(const Colour& value) {
  JsonValue object = JsonValue::MakeObject();
  object.Set("r", field_codec::WriteFloat(value.r));
  object.Set("g", field_codec::WriteFloat(value.g));
  object.Set("b", field_codec::WriteFloat(value.b));
  object.Set("a", field_codec::WriteFloat(value.a));
  return object;
}

std::string FieldCodec<Vec3>::ToText(const Vec3& v) {
  return FloatToText(v.x) + "," + FloatToText(v.y) + "," + FloatToText(v.z);
}

// Exactly three numbers are needed; unlike a colour, no component has a default, and "1,2" is
// refused with out unchanged.
bool FieldCodec<Vec3>::FromText(std::string_view text, Vec3& out, std::string& error) {
  std::vector<double> n;
  if (!field_codec::ParseNumberList(text, n) || n.size() != 3) {
    error = "expected a vector X,Y,Z, found '" + std::string(text) + "'";
    return false;
  }
  out = Vec3{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
  return true;
}

}  // namespace larivex
