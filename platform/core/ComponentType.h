// What the tools may reach of a component, by name: its public fields (read and set as
// text) and its public operations (called with text arguments). Each component writes its
// list once, with Describe, next to its class; the simulator, the dump and a developer
// overlay all read that one list.
//
//   const ComponentType& PlayerVitals::StaticType() {
//     static const ComponentType type = Describe<PlayerVitals>("PlayerVitals")
//         .Field("calories", &PlayerVitals::calories)
//         .Operation("ModifyCalories", &PlayerVitals::ModifyCalories);
//     return type;
//   }
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/text/EnumNames.h"
#include "platform/text/Format.h"

namespace larivex {

// Text form of a value for the tools. Specialise ValueText<T> for a new field type.
template <class T, class Enable = void>
struct ValueText;

template <class T>
concept HasValueText = requires(const T& value, std::string_view text, T& out, std::string& error) {
  { ValueText<T>::ToText(value) } -> std::convertible_to<std::string>;
  { ValueText<T>::FromText(text, out, error) } -> std::convertible_to<bool>;
};

namespace value_text {

// A whole-text number in the "C" form; false for anything else.
bool ParseDouble(std::string_view text, double& out);
bool ParseLong(std::string_view text, long long& out);
// Numbers separated by commas (spaces allowed): "1,0.5,0,1".
bool ParseNumberList(std::string_view text, std::vector<double>& out);

}  // namespace value_text

template <>
struct ValueText<float> {
  static std::string ToText(float value) { return FloatToText(value); }
  static bool FromText(std::string_view text, float& out, std::string& error) {
    double value = 0.0;
    if (!value_text::ParseDouble(text, value) || std::fabs(value) > 3.4028234663852886e38) {
      error = "expected a number, found '" + std::string(text) + "'";
      return false;
    }
    out = static_cast<float>(value);
    return true;
  }
};

template <>
struct ValueText<double> {
  static std::string ToText(double value) { return DoubleToText(value); }
  static bool FromText(std::string_view text, double& out, std::string& error) {
    if (!value_text::ParseDouble(text, out)) {
      error = "expected a number, found '" + std::string(text) + "'";
      return false;
    }
    return true;
  }
};

template <>
struct ValueText<int> {
  static std::string ToText(int value) { return std::to_string(value); }
  static bool FromText(std::string_view text, int& out, std::string& error) {
    long long value = 0;
    if (!value_text::ParseLong(text, value) || value < INT32_MIN || value > INT32_MAX) {
      error = "expected a whole number, found '" + std::string(text) + "'";
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }
};

template <>
struct ValueText<bool> {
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
};

template <>
struct ValueText<std::string> {
  static std::string ToText(const std::string& value) { return value; }
  static bool FromText(std::string_view text, std::string& out, std::string&) {
    out = std::string(text);
    return true;
  }
};

template <NamedEnum E>
struct ValueText<E> {
  static std::string ToText(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
  }
  static bool FromText(std::string_view text, E& out, std::string& error) {
    if (EnumFromName(text, out)) return true;
    long long number = 0;
    if (value_text::ParseLong(text, number)) {
      out = static_cast<E>(number);
      return true;
    }
    error = "no member '" + std::string(text) + "'";
    return false;
  }
};

template <>
struct ValueText<Colour> {
  static std::string ToText(const Colour& c) {
    return FloatToText(c.r) + "," + FloatToText(c.g) + "," + FloatToText(c.b) + "," +
           FloatToText(c.a);
  }
  static bool FromText(std::string_view text, Colour& out, std::string& error) {
    std::vector<double> n;
    if (!value_text::ParseNumberList(text, n) || (n.size() != 3 && n.size() != 4)) {
      error = "expected a colour R,G,B[,A], found '" + std::string(text) + "'";
      return false;
    }
    out = Colour{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                 n.size() == 4 ? static_cast<float>(n[3]) : 1.0f};
    return true;
  }
};

template <>
struct ValueText<Vec3> {
  static std::string ToText(const Vec3& v) {
    return FloatToText(v.x) + "," + FloatToText(v.y) + "," + FloatToText(v.z);
  }
  static bool FromText(std::string_view text, Vec3& out, std::string& error) {
    std::vector<double> n;
    if (!value_text::ParseNumberList(text, n) || n.size() != 3) {
      error = "expected a vector X,Y,Z, found '" + std::string(text) + "'";
      return false;
    }
    out = Vec3{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    return true;
  }
};

// A reference reads as the path of its object ("null" when absent) and is set from a path or
// unique name in the running scene; for a component, the first of that type on the object.
template <class T>
struct ValueText<Ref<T>> {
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

struct FieldInfo {
  std::string name;
  bool isText = false;  // its value is free text (the dump quotes it)
  std::function<std::string(const Component&)> get;
  std::function<bool(Component&, std::string_view, std::string&)> set;
};

struct OperationInfo {
  std::string name;
  int arity = 0;
  // Runs the operation; result is set when it returns a value, resultIsText for a text.
  std::function<bool(Component&, std::span<const std::string>, std::string& result, bool& hasResult,
                     bool& resultIsText, std::string& error)>
      invoke;
};

struct ComponentType {
  std::string name;
  bool widget = false;  // a user-interface widget: its fields are the widget's state
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
      if (field.name == fieldName) return &field;
    return nullptr;
  }
  const OperationInfo* FindOperation(std::string_view operationName) const {
    for (const OperationInfo& operation : operations)
      if (operation.name == operationName) return &operation;
    return nullptr;
  }
};

template <class C>
class Describe {
 public:
  explicit Describe(std::string name) { type_.name = std::move(name); }
  // Starts from a base class's list, so a derived component keeps its base's fields.
  Describe(std::string name, const ComponentType& base) : type_(base) {
    type_.name = std::move(name);
  }

  template <class T, class Owner>
  requires std::is_base_of_v<Owner, C> && HasValueText<T> Describe& Field(std::string name,
                                                                          T Owner::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.isText = std::is_same_v<T, std::string>;
    field.get = [member](const Component& component) {
      return ValueText<T>::ToText(static_cast<const C&>(component).*member);
    };
    field.set = [member](Component& component, std::string_view text, std::string& error) {
      T value{};
      if (!ValueText<T>::FromText(text, value, error)) return false;
      static_cast<C&>(component).*member = std::move(value);
      return true;
    };
    type_.fields.push_back(std::move(field));
    return *this;
  }

  // A property with a getter and a setter (widgets whose setters mark changes).
  template <class T>
  requires HasValueText<T> Describe& Property(std::string name, std::function<T(const C&)> get,
                                              std::function<void(C&, T)> set) {
    FieldInfo field;
    field.name = std::move(name);
    field.isText = std::is_same_v<T, std::string>;
    field.get = [get](const Component& component) {
      return ValueText<T>::ToText(get(static_cast<const C&>(component)));
    };
    field.set = [set](Component& component, std::string_view text, std::string& error) {
      T value{};
      if (!ValueText<T>::FromText(text, value, error)) return false;
      set(static_cast<C&>(component), std::move(value));
      return true;
    };
    type_.fields.push_back(std::move(field));
    return *this;
  }

  template <class R, class Owner, class... Args>
  requires std::is_base_of_v<Owner, C> Describe& Operation(std::string name,
                                                           R (Owner::*function)(Args...)) {
    return AddOperation<R, Args...>(std::move(name), [function](C& component, Args... args) {
      return (component.*function)(std::forward<Args>(args)...);
    });
  }
  template <class R, class Owner, class... Args>
  requires std::is_base_of_v<Owner, C> Describe& Operation(std::string name,
                                                           R (Owner::*function)(Args...) const) {
    return AddOperation<R, Args...>(std::move(name), [function](C& component, Args... args) {
      return (component.*function)(std::forward<Args>(args)...);
    });
  }

  // Marks a user-interface widget.
  Describe& Widget() {
    type_.widget = true;
    return *this;
  }

  operator ComponentType() const { return type_; }

 private:
  template <class R, class... Args, class Call>
  Describe& AddOperation(std::string name, Call call) {
    OperationInfo operation;
    operation.name = std::move(name);
    operation.arity = static_cast<int>(sizeof...(Args));
    operation.invoke = [call](Component& component, std::span<const std::string> texts,
                              std::string& result, bool& hasResult, bool& resultIsText,
                              std::string& error) {
      std::tuple<std::remove_cvref_t<Args>...> values;
      if (texts.size() != sizeof...(Args)) {
        error = "expects " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                std::to_string(texts.size());
        return false;
      }
      bool ok = ParseAll(texts, values, error, std::index_sequence_for<Args...>{});
      if (!ok) return false;
      C& target = static_cast<C&>(component);
      if constexpr (std::is_void_v<R>) {
        std::apply([&](auto&... v) { call(target, v...); }, values);
        hasResult = false;
      } else {
        using Result = std::remove_cvref_t<R>;
        Result value = std::apply([&](auto&... v) { return call(target, v...); }, values);
        result = ValueText<Result>::ToText(value);
        hasResult = true;
        resultIsText = std::is_same_v<Result, std::string>;
      }
      return true;
    };
    type_.operations.push_back(std::move(operation));
    return *this;
  }

  template <class Tuple, std::size_t... I>
  static bool ParseAll([[maybe_unused]] std::span<const std::string> texts,
                       [[maybe_unused]] Tuple& values, [[maybe_unused]] std::string& error,
                       std::index_sequence<I...>) {
    bool ok = true;
    ((ok = ok && ParseOne(texts[I], std::get<I>(values), I, error)), ...);
    return ok;
  }
  template <class T>
  static bool ParseOne(const std::string& text, T& value, std::size_t index, std::string& error) {
    if (ValueText<T>::FromText(text, value, error)) return true;
    error = "argument " + std::to_string(index + 1) + ": " + error;
    return false;
  }

  ComponentType type_;
};

}  // namespace larivex
