// One kind of authored record (foods, quests, dialogues): its authoring menu path, how a
// new record with the class defaults is made, and its fields. Made with DescribeRecord.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/assets/FieldList.h"
#include "platform/assets/Record.h"

namespace larivex {

class RecordKind {
 public:
  using Factory = std::function<std::unique_ptr<Record>()>;

  RecordKind(std::string menuPath, std::string defaultName, const std::type_info& type,
             Factory create, FieldList fields);

  // The kind of a record made in code rather than loaded: no menu path, no fields.
  static const RecordKind& None();

  const std::string& menuPath() const { return menuPath_; }        // "Larivex/Food"
  const std::string& defaultName() const { return defaultName_; }  // "FoodData"; may be empty
  const std::type_info& type() const { return *type_; }            // the record class
  const FieldList& fields() const { return fields_; }

  // A new record of this kind holding the class defaults; nullptr for None().
  std::unique_ptr<Record> Create() const;

 private:
  std::string menuPath_;
  std::string defaultName_;
  const std::type_info* type_;
  Factory create_;
  FieldList fields_;
};

// A new record of kind as pretty JSON: "kind" first, then every field with its class default,
// in the described order.
std::string WriteDefaults(const RecordKind& kind);

}  // namespace larivex
