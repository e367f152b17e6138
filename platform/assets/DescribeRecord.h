// Describes a record kind once, next to its class: its authoring menu path, the name a new
// record file gets, and its fields in order. A field left out of a file keeps the class
// default. A unique field is one whose value no two records of the kind may share.
//
//   const RecordKind& FoodData::StaticKind() {
//     static const RecordKind kind = DescribeRecord<FoodData>("Larivex/Food", "FoodData")
//         .UniqueField("foodId", &FoodData::foodId)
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

  // A field as Field describes it, whose value no other record of this kind may hold (an id
  // that keys saved data). Of two records that share it the one loaded later (by path within
  // one load) is refused, the error naming both files and lines.
  template <class T, class Owner>
  requires std::is_base_of_v<Owner, C> && HasJsonForm<T> DescribeRecord& UniqueField(
      std::string name, T Owner::*member) {
    this->Field(std::move(name), member);
    this->fields_.MarkLastUnique();
    return *this;
  }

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
