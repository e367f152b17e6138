// What the tools may reach of a component, by name: its public fields (read and set as
// text) and its public operations (called with text arguments). Each component writes its
// list once, with Describe, next to its class; the simulator, the dump and a developer
// overlay all read that one list. A field's text form is its FieldCodec's
// (platform/fields/FieldCodec.h).
//
//   const ComponentType& AudioSource::StaticType() {
//     static const ComponentType type = Describe<AudioSource>("AudioSource")
//         .Field("volume", &AudioSource::volume)
//         .ReadOnly("playing", &AudioSource::isPlaying, "call Play or Stop")
//         .Operation("Play", &AudioSource::Play);
//     return type;
//   }
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CoreFieldCodecs.h"
#include "platform/fields/FieldCodec.h"
#include "platform/fields/FieldThunk.h"

namespace larivex {

struct FieldInfo {
  std::string name;
  bool isText = false;    // its value is free text (the dump quotes it)
  bool readOnly = false;  // set always refuses, saying what changes it instead

  std::string get(const Component& component) const { return getter(component); }
  bool set(Component& component, std::string_view text, std::string& error) const {
    if (readOnly) {
      error = refusal;
      return false;
    }
    return setter(component, text, error);
  }

  FieldThunk<std::string(const Component&)> getter;
  FieldThunk<bool(Component&, std::string_view, std::string&)> setter;  // unless read-only
  std::string refusal;  // what set says of a read-only field
};

struct OperationInfo {
  std::string name;
  int arity = 0;
  // Runs the operation; result is set when it returns a value, resultIsText for a text.
  FieldThunk<bool(Component&, std::span<const std::string>, std::string& result, bool& hasResult,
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
  requires std::is_base_of_v<Owner, C> && HasTextForm<T> Describe& Field(std::string name,
                                                                         T Owner::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.isText = std::is_same_v<T, std::string>;
    field.getter = [member](const Component& component) {
      return FieldCodec<T>::ToText(static_cast<const C&>(component).*member);
    };
    field.setter = [member](Component& component, std::string_view text, std::string& error) {
      T value{};
      if (!FieldCodec<T>::FromText(text, value, error)) return false;
      static_cast<C&>(component).*member = std::move(value);
      return true;
    };
    type_.fields.push_back(std::move(field));
    return *this;
  }

  // A property with a getter and a setter (widgets whose setters mark changes). A state the
  // tools may only read is a ReadOnly, never a Property whose setter does nothing.
  // get and set are member function pointers or lambdas that hold nothing.
  template <class T, class Get, class Set>
  requires HasTextForm<T> && std::is_invocable_r_v<T, const Get&, const C&> &&
      std::is_invocable_v<const Set&, C&, T>
          Describe& Property(std::string name, Get get, Set set) {
    FieldInfo field;
    field.name = std::move(name);
    field.isText = std::is_same_v<T, std::string>;
    field.getter = [get](const Component& component) {
      return FieldCodec<T>::ToText(std::invoke(get, static_cast<const C&>(component)));
    };
    field.setter = [set](Component& component, std::string_view text, std::string& error) {
      T value{};
      if (!FieldCodec<T>::FromText(text, value, error)) return false;
      std::invoke(set, static_cast<C&>(component), std::move(value));
      return true;
    };
    type_.fields.push_back(std::move(field));
    return *this;
  }

  // A state the tools read but never set (a measured speed, a count, a playing flag): set is
  // refused with "NAME is read-only; INSTEAD", where instead says what changes it. get is a
  // const member function, a data member or a callable taking const C&.
  template <class Get>
  requires std::is_invocable_v<const Get&, const C&> &&
      HasTextForm<std::remove_cvref_t<std::invoke_result_t<const Get&, const C&>>>
          Describe& ReadOnly(std::string name, Get get, std::string instead) {
    using T = std::remove_cvref_t<std::invoke_result_t<const Get&, const C&>>;
    FieldInfo field;
    field.name = std::move(name);
    field.isText = std::is_same_v<T, std::string>;
    field.readOnly = true;
    field.getter = [get](const Component& component) {
      return FieldCodec<T>::ToText(std::invoke(get, static_cast<const C&>(component)));
    };
    field.refusal = field.name + " is read-only; " + std::move(instead);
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
        result = FieldCodec<Result>::ToText(value);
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
    if (FieldCodec<T>::FromText(text, value, error)) return true;
    error = "argument " + std::to_string(index + 1) + ": " + error;
    return false;
  }

  ComponentType type_;
};

}  // namespace larivex
