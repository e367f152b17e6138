// How one field type is written and read, in both the forms a field takes: as text for the
// tools (the simulator's set and expect, the dump, a developer overlay) and as JSON in a
// content file. FieldCodec<T> is the one place a field type is taught to the engine; a
// component's Describe uses its text form, a record's DescribeRecord its JSON form.
//
// A type gets its codec next to where it is defined: the plain types here, Colour, Vec3 and
// Ref<T> in platform/core/CoreFieldCodecs.h, record references (const R*) in
// platform/assets/Record.h, so every header that can name the type brings its codec.
//
//   template <> struct FieldCodec<T> {
//     static std::string ToText(const T&);                                  // text form
//     static bool FromText(std::string_view, T& out, std::string& error);
//     static void Read(const JsonValue&, T& out, FieldReader&);             // JSON form
//     static JsonValue Write(const T&);
//   };
//
// Text forms: numbers in the "C" form ("0.1" stays "0.1"); true/false; text as it is; an
// enumeration by member name (or its number); lists of numbers as "1,0.5,0".
// JSON forms: numbers; true/false; strings; an enumeration by member name (or its value);
// lists as arrays. Reading JSON reports problems through the reader; the field keeps its
// default.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/fields/FieldReader.h"
#include "platform/text/EnumNames.h"
#include "platform/text/Format.h"
#include "platform/text/Json.h"

namespace larivex {

template <class T, class Enable = void>
struct FieldCodec;

// The text form: what Describe needs of a component's field.
template <class T>
concept HasTextForm = requires(const T& value, std::string_view text, T& out, std::string& error) {
  { FieldCodec<T>::ToText(value) } -> std::convertible_to<std::string>;
  { FieldCodec<T>::FromText(text, out, error) } -> std::convertible_to<bool>;
};

// The JSON form: what DescribeRecord needs of a record's field.
template <class T>
concept HasJsonForm = requires(const JsonValue& value, T& out, FieldReader& reader) {
  FieldCodec<T>::Read(value, out, reader);
  { FieldCodec<T>::Write(static_cast<const T&>(out)) } -> std::same_as<JsonValue>;
};

namespace field_codec {

// Text: a whole-text number in the "C" form; false for anything else.
bool ParseDouble(std::string_view text, double& out);
bool ParseLong(std::string_view text, long long& out);
// Text: numbers separated by commas (spaces allowed): "1,0.5,0,1".
bool ParseNumberList(std::string_view text, std::vector<double>& out);

// JSON: each accepts only a number the type holds; reports and returns false otherwise.
bool ReadFloat(const JsonValue& value, float& out, FieldReader& reader);
bool ReadDouble(const JsonValue& value, double& out, FieldReader& reader);
bool ReadInt(const JsonValue& value, int& out, FieldReader& reader);
// JSON: the shortest decimal that reads back as the same float, so 0.1f is written 0.1.
JsonValue WriteFloat(float value);

// Text: a 32-bit float; false (with error) for anything else or a number out of its range.
bool FloatFromText(std::string_view text, float& out, std::string& error);

}  // namespace field_codec

template <>
struct FieldCodec<float> {
  static std::string ToText(float value) { return FloatToText(value); }
  static bool FromText(std::string_view text, float& out, std::string& error) {
    return field_codec::FloatFromText(text, out, error);
  }
  static void Read(const JsonValue& value, float& out, FieldReader& reader) {
    field_codec::ReadFloat(value, out, reader);
  }
  static JsonValue Write(float value) { return field_codec::WriteFloat(value); }
};

template <>
struct FieldCodec<double> {
  static std::string ToText(double value) { return DoubleToText(value); }
  static bool FromText(std::string_view text, double& out, std::string& error) {
    if (!field_codec::ParseDouble(text, out)) {
      error = "expected a number, found '" + std::string(text) + "'";
      return false;
    }
    return true;
  }
  static void Read(const JsonValue& value, double& out, FieldReader& reader) {
    field_codec::ReadDouble(value, out, reader);
  }
  static JsonValue Write(double value) { return JsonValue::MakeNumber(value); }
};

template <>
struct FieldCodec<int> {
  static std::string ToText(int value) { return std::to_string(value); }
  static bool FromText(std::string_view text, int& out, std::string& error) {
    long long value = 0;
    if (!field_codec::ParseLong(text, value) || value < INT32_MIN || value > INT32_MAX) {
      error = "expected a whole number, found '" + std::string(text) + "'";
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }
  static void Read(const JsonValue& value, int& out, FieldReader& reader) {
    field_codec::ReadInt(value, out, reader);
  }
  static JsonValue Write(int value) { return JsonValue::MakeInteger(value); }
};

template <>
struct FieldCodec<bool> {
  static std::string ToText(bool value) { return value ? "true" : "false"; }
  static bool FromText(std::string_view text, bool& out, std::string& error) {
    if (text == "true" || text == "True" || text == "1") {
      out = true;
    } else if (text == "false" || text == "False" || text == "0") {
      out = false;
    } else {
      error = "expected true or false, found '" + std::string(text) + "'";
      return false;
    }
    return true;
  }
  static void Read(const JsonValue& value, bool& out, FieldReader& reader) {
    if (!value.IsBool()) return reader.TypeError(value, "true or false");
    out = value.AsBool();
  }
  static JsonValue Write(bool value) { return JsonValue::MakeBool(value); }
};

template <>
struct FieldCodec<std::string> {
  static std::string ToText(const std::string& value) { return value; }
  static bool FromText(std::string_view text, std::string& out, std::string&) {
    out = std::string(text);
    return true;
  }
  static void Read(const JsonValue& value, std::string& out, FieldReader& reader) {
    if (!value.IsString()) return reader.TypeError(value, "a string");
    out = value.AsString();
  }
  static JsonValue Write(const std::string& value) { return JsonValue::MakeString(value); }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static std::string ToText(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
  }
  // The tools may set any number, a member or not, to try what a component does with it.
  static bool FromText(std::string_view text, E& out, std::string& error) {
    if (EnumFromName(text, out)) return true;
    long long number = 0;
    if (field_codec::ParseLong(text, number)) {
      out = static_cast<E>(number);
      return true;
    }
    error = "no member '" + std::string(text) + "'";
    return false;
  }
  // A content file may name only a member.
  static void Read(const JsonValue& value, E& out, FieldReader& reader) {
    const std::span<const EnumMember<E>> members(EnumMembers(E{}));
    if (value.IsString()) {
      if (!EnumFromName(value.AsString(), out)) {
        reader.Error(value,
                     "expected one of " + Names(members) + ", found '" + value.AsString() + "'");
      }
      return;
    }
    if (value.IsInteger()) {
      for (const EnumMember<E>& member : members) {
        if (static_cast<std::int64_t>(member.value) == value.AsInteger()) {
          out = member.value;
          return;
        }
      }
      reader.Error(value, "no member has the value " + std::to_string(value.AsInteger()) +
                              "; expected one of " + Names(members));
      return;
    }
    reader.TypeError(value, "one of " + Names(members));
  }
  static JsonValue Write(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return JsonValue::MakeString(std::string(name));
    return JsonValue::MakeInteger(static_cast<std::int64_t>(value));
  }

 private:
  static std::string Names(std::span<const EnumMember<E>> members) {
    std::string names;
    for (const EnumMember<E>& member : members) {
      if (member.name == nullptr) continue;
      if (!names.empty()) names += ", ";
      names += member.name;
    }
    return names;
  }
};

// A list of any field type with a JSON form but bool (whose vector has no addressable
// elements). Lists have no text form: the tools reach a list through operations.
template <class T>
requires(!std::is_same_v<T, bool> && HasJsonForm<T>) struct FieldCodec<std::vector<T>> {
  static void Read(const JsonValue& value, std::vector<T>& out, FieldReader& reader) {
    if (!value.IsArray()) return reader.TypeError(value, "a list");
    // Sized first, so an element read in place (a reference) keeps its address.
    out.clear();
    out.resize(value.items().size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      reader.EnterIndex(i);
      FieldCodec<T>::Read(value.items()[i], out[i], reader);
      reader.Leave();
    }
  }
  static JsonValue Write(const std::vector<T>& values) {
    JsonValue array = JsonValue::MakeArray();
    for (const T& item : values) array.Append(FieldCodec<T>::Write(item));
    return array;
  }
};

}  // namespace larivex
