// The part of DescribeRecord and DescribeStruct that lists fields. Object is the described
// class; the FieldList's object pointers point at its Base (Record for a record, the struct
// itself for a nested struct).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/FieldList.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordCheck.h"
#include "platform/core/CoreFieldCodecs.h"
#include "platform/fields/FieldCodec.h"
#include "platform/fields/FieldReader.h"
#include "platform/text/Json.h"

namespace larivex {

template <class Derived, class Object, class Base>
class FieldListBuilder {
 public:
  // A field of any type with a JSON form: numbers, truth values, text, enumerations,
  // colours, references to other records (const R*) and lists of these.
  template <class T, class Owner>
  requires std::is_base_of_v<Owner, Object> && HasJsonForm<T> Derived& Field(std::string name,
                                                                             T Owner::*member) {
    FieldList::Field field;
    field.name = std::move(name);
    field.read = [member](const JsonValue& value, void* object, FieldReader& reader) {
      FieldCodec<T>::Read(value, Target(object).*member, reader);
    };
    field.write = [member](const void* object) {
      return FieldCodec<T>::Write(Target(object).*member);
    };
    return Add(std::move(field));
  }

  // A nested struct, described by description (a DescribeStruct<S>).
  template <class S, class Owner, class StructBuilder>
  requires std::is_base_of_v<Owner, Object> Derived& Field(
      std::string name, S Owner::*member,
      const FieldListBuilder<StructBuilder, S, S>& description) {
    FieldList::Field field;
    field.name = std::move(name);
    field.nested = std::make_shared<const FieldList>(description.fields());
    const FieldList* list = field.nested.get();
    field.read = [member, list](const JsonValue& value, void* object, FieldReader& reader) {
      if (!value.IsObject()) return reader.TypeError(value, "an object");
      list->Read(value, &(Target(object).*member), reader);
    };
    field.write = [member, list](const void* object) {
      JsonValue json = JsonValue::MakeObject();
      list->Write(&(Target(object).*member), json);
      return json;
    };
    return Add(std::move(field));
  }

  // A list of nested structs, each described by description (a DescribeStruct<S>).
  template <class S, class Owner, class StructBuilder>
  requires std::is_base_of_v<Owner, Object> Derived& Field(
      std::string name, std::vector<S> Owner::*member,
      const FieldListBuilder<StructBuilder, S, S>& description) {
    FieldList::Field field;
    field.name = std::move(name);
    field.nested = std::make_shared<const FieldList>(description.fields());
    const FieldList* list = field.nested.get();
    field.read = [member, list](const JsonValue& value, void* object, FieldReader& reader) {
      if (!value.IsArray()) return reader.TypeError(value, "a list");
      std::vector<S>& items = Target(object).*member;
      // Sized first, so references read into an element keep their address.
      items.clear();
      items.resize(value.items().size());
      for (std::size_t i = 0; i < items.size(); ++i) {
        reader.EnterIndex(i);
        const JsonValue& item = value.items()[i];
        if (item.IsObject()) {
          list->Read(item, &items[i], reader);
        } else {
          reader.TypeError(item, "an object");
        }
        reader.Leave();
      }
    };
    field.write = [member, list](const void* object) {
      JsonValue array = JsonValue::MakeArray();
      for (const S& item : Target(object).*member) {
        JsonValue json = JsonValue::MakeObject();
        list->Write(&item, json);
        array.Append(std::move(json));
      }
      return array;
    };
    return Add(std::move(field));
  }

  // A picture, audio clip or video: a path relative to the content folder that must name
  // an existing file; empty means none.
  template <class Owner>
  requires std::is_base_of_v<Owner, Object> Derived& Media(std::string name,
                                                           std::string Owner::*member) {
    FieldList::Field field;
    field.name = std::move(name);
    field.read = [member](const JsonValue& value, void* object, FieldReader& reader) {
      std::string& path = Target(object).*member;
      FieldCodec<std::string>::Read(value, path, reader);
      if (value.IsString() && !path.empty()) CheckMedia(reader, value, path);
    };
    field.write = [member](const void* object) {
      return FieldCodec<std::string>::Write(Target(object).*member);
    };
    return Add(std::move(field));
  }

  // A list of media paths, each as for Media above.
  template <class Owner>
  requires std::is_base_of_v<Owner, Object> Derived& Media(
      std::string name, std::vector<std::string> Owner::*member) {
    FieldList::Field field;
    field.name = std::move(name);
    field.read = [member](const JsonValue& value, void* object, FieldReader& reader) {
      std::vector<std::string>& paths = Target(object).*member;
      FieldCodec<std::vector<std::string>>::Read(value, paths, reader);
      if (!value.IsArray()) return;
      for (std::size_t i = 0; i < paths.size(); ++i) {
        const JsonValue& item = value.items()[i];
        if (!item.IsString() || paths[i].empty()) continue;
        reader.EnterIndex(i);
        CheckMedia(reader, item, paths[i]);
        reader.Leave();
      }
    };
    field.write = [member](const void* object) {
      return FieldCodec<std::vector<std::string>>::Write(Target(object).*member);
    };
    return Add(std::move(field));
  }

  // A rule the field types cannot express, run after the fields read without error.
  // check is a lambda that holds nothing (or a function pointer).
  template <class F>
  requires std::is_invocable_v<const F&, const Object&, RecordCheck&> Derived& Check(F check) {
    fields_.AddCheck(
        [check](const void* object, RecordCheck& report) { check(Target(object), report); });
    return static_cast<Derived&>(*this);
  }

  const FieldList& fields() const { return fields_; }

 protected:
  static Object& Target(void* object) { return static_cast<Object&>(*static_cast<Base*>(object)); }
  static const Object& Target(const void* object) {
    return static_cast<const Object&>(*static_cast<const Base*>(object));
  }

  FieldList fields_;

 private:
  Derived& Add(FieldList::Field field) {
    fields_.Add(std::move(field));
    return static_cast<Derived&>(*this);
  }
};

}  // namespace larivex
