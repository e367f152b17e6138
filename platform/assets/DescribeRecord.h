// Describes a record kind once, next to its class: its authoring menu path, the name a new
// record file gets, and its fields in order. A field left out of a file keeps the class
// default.
//
//   const RecordKind& FoodData::StaticKind() {
//     static const RecordKind kind = DescribeRecord<FoodData>("Larivex/Food", "FoodData")
//         .Field("foodId", &FoodData::foodId)
//         .Media("foodImage", &FoodData::foodImage)
//         .Field("calories", &FoodData::calories);
//     return kind;
//   }
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/assets/FieldListBuilder.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

template <class C>
requires std::is_base_of_v<Record, C> && std::default_initializable<C>
class DescribeRecord : public FieldListBuilder<DescribeRecord<C>, C, Record> {
 public:
  // menuPath: "Larivex/Food". defaultName: the file name a new record gets ("FoodData");
  // empty when the kind has none.
  explicit DescribeRecord(std::string menuPath, std::string defaultName = {})
      : menuPath_(std::move(menuPath)), defaultName_(std::move(defaultName)) {}

  operator RecordKind() const {
    return RecordKind(
        menuPath_, defaultName_, typeid(C),
        [] { return std::unique_ptr<Record>(std::make_unique<C>()); }, this->fields_);
  }

 private:
  std::string menuPath_;
  std::string defaultName_;
};

}  // namespace larivex
