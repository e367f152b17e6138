// How one field type is read from a content file and written back. FieldCodec<T> reads a
// JSON value into a T, reporting problems through the reader (the field keeps its default),
// and writes a T as JSON. Specialise it to give records a new field type.
//
// JSON forms: numbers; true/false; strings; an enumeration by member name (or its value);
// lists as arrays; a colour as {"r": 1, "g": 0.5, "b": 0, "a": 1} (a defaults to 1) or
// [r, g, b, a]; a reference to another record as that file's content path, or null.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/assets/FieldReader.h"
#include "platform/assets/Json.h"
#include "platform/assets/Record.h"
#include "platform/core/Colour.h"
#include "platform/text/EnumNames.h"

namespace larivex {

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires(const JsonValue& value, T& out, FieldReader& reader) {
  FieldCodec<T>::Read(value, out, reader);
  { FieldCodec<T>::Write(static_cast<const T&>(out)) } -> std::same_as<JsonValue>;
};

namespace field_codec {

// Each accepts only a number the type holds; reports and returns false otherwise.
bool ReadFloat(const JsonValue& value, float& out, FieldReader& reader);
bool ReadDouble(const JsonValue& value, double& out, FieldReader& reader);
bool ReadInt(const JsonValue& value, int& out, FieldReader& reader);
// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
JsonValue WriteFloat(float value);

}  // namespace field_codec

template <>
struct FieldCodec<float> {
  static void Read(const JsonValue& value, float& out, FieldReader& reader) {
    field_codec::ReadFloat(value, out, reader);
  }
  static JsonValue Write(float value) { return field_codec::WriteFloat(value); }
};

template <>
struct FieldCodec<double> {
  static void Read(const JsonValue& value, double& out, FieldReader& reader) {
    field_codec::ReadDouble(value, out, reader);
  }
  static JsonValue Write(double value) { return JsonValue::MakeNumber(value); }
};

template <>
struct FieldCodec<int> {
  static void Read(const JsonValue& value, int& out, FieldReader& reader) {
    field_codec::ReadInt(value, out, reader);
  }
  static JsonValue Write(int value) { return JsonValue::MakeInteger(value); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const JsonValue& value, bool& out, FieldReader& reader) {
    if (!value.IsBool()) return reader.TypeError(value, "true or false");
    out = value.AsBool();
  }
  static JsonValue Write(bool value) { return JsonValue::MakeBool(value); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const JsonValue& value, std::string& out, FieldReader& reader) {
    if (!value.IsString()) return reader.TypeError(value, "a string");
    out = value.AsString();
  }
  static JsonValue Write(const std::string& value) { return JsonValue::MakeString(value); }
};

template <NamedEnum E>
struct FieldCodec<E> {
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

template <>
struct FieldCodec<Colour> {
  static void Read(const JsonValue& value, Colour& out, FieldReader& reader);
  static JsonValue Write(const Colour& value);
};

// A list of any field type but bool (whose vector has no addressable elements).
template <class T>
requires(!std::is_same_v<T, bool> && HasFieldCodec<T>) struct FieldCodec<std::vector<T>> {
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

// A reference to another record: its content path, bound after every file is read. null or
// "" leaves the field empty.
template <class R>
requires std::is_base_of_v<Record, R>
struct FieldCodec<const R*> {
  static void Read(const JsonValue& value, const R*& out, FieldReader& reader) {
    if (value.IsNull() || (value.IsString() && value.AsString().empty())) {
      out = nullptr;
      return;
    }
    if (!value.IsString()) return reader.TypeError(value, "the path of a record, or null");
    const R** slot = &out;
    reader.AddReference(value, value.AsString(), typeid(R), [slot](const Record& target) {
      const R* typed = dynamic_cast<const R*>(&target);
      if (typed == nullptr) return false;
      *slot = typed;
      return true;
    });
  }
  static JsonValue Write(const R* value) {
    if (value == nullptr) return JsonValue();
    return JsonValue::MakeString(value->path());
  }
};

}  // namespace larivex
