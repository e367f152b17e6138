// A state the tools read but never set directly (a player's length, its playing flag): the
// simulator's expect and the dump read it through the getter, and set is refused with a
// sentence that says what to call instead.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/ComponentType.h"

namespace larivex {

template <class C, class T>
requires HasValueText<T> FieldInfo ReadOnlyField(std::string name, T (C::*getter)() const,
                                                 std::string instead) {
  FieldInfo field;
  field.name = std::move(name);
  field.isText = false;
  field.get = [getter](const Component& component) {
    return ValueText<T>::ToText((static_cast<const C&>(component).*getter)());
  };
  field.set = [fieldName = field.name, instead = std::move(instead)](Component&, std::string_view,
                                                                     std::string& error) {
    error = fieldName + " is read-only; " + instead;
    return false;
  };
  return field;
}

}  // namespace larivex
