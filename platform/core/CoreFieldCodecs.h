// The field codecs of the types core defines (see platform/fields/FieldCodec.h).
//
// Colour: text "R,G,B[,A]" (A is 1 when left out), written with all four; JSON
// {"r": 1, "g": 0.5, "b": 0, "a": 1} (a defaults to 1) or [r, g, b, a].
// Vec3: text "X,Y,Z".
// Ref<T>: text, the path of its object ("null" when absent), set from a path or unique name in
// the running scene; for a component, the first of that type on the object. References join
// objects of a running scene, so they have no JSON form.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/fields/FieldCodec.h"

namespace larivex {

template <>
struct FieldCodec<Colour> {
  static std::string ToText(const Colour& colour);
  static bool FromText(std::string_view text, Colour& out, std::string& error);
  static void Read(const JsonValue& value, Colour& out, FieldReader& reader);
  static JsonValue Write(const Colour& value);
};

template <>
struct FieldCodec<Vec3> {
  static std::string ToText(const Vec3& v);
  static bool FromText(std::string_view text, Vec3& out, std::string& error);
};

template <class T>
struct FieldCodec<Ref<T>> {
  static std::string ToText(const Ref<T>& ref) {
    if (!ref) return "null";
    if constexpr (std::is_base_of_v<Object, T>) {
      return ref->Path();
    } else {
      return ref->object().Path();
    }
  }
  static bool FromText(std::string_view text, Ref<T>& out, std::string& error) {
    if (text == "null") {
      out = nullptr;
      return true;
    }
    Engine* engine = Engine::Current();
    bool ambiguous = false;
    Object* object = engine != nullptr ? engine->Find(text, &ambiguous) : nullptr;
    if (object == nullptr) {
      error = ambiguous ? "more than one object is named '" + std::string(text) + "'"
                        : "no object '" + std::string(text) + "'";
      return false;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      out = object;
    } else {
      T* component = object->GetComponent<T>();
      if (component == nullptr) {
        error = "'" + std::string(text) + "' has no such component";
        return false;
      }
      out = component;
    }
    return true;
  }
};

}  // namespace larivex
