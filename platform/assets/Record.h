// An authored record: one piece of the game's content (a food, a quest, a dialogue), read
// from one JSON file. Records are loaded once, shared and never changed; everything that
// refers to one holds a const pointer, and the content library keeps them alive.
//
//   struct FoodData : Record {
//     std::string foodId;
//     float calories = 0.0f;  // kcal
//   };
#pragma once

#include <string>

namespace larivex {

class RecordKind;

class Record {
 public:
  Record();
  virtual ~Record();

  // Where the record was read from, relative to the content folder: "foods/apel.json".
  // Empty for a record made in code.
  const std::string& path() const { return path_; }
  // The kind the record was made as; RecordKind::None() for a record made in code.
  const RecordKind& kind() const { return *kind_; }

 private:
  friend class RecordKind;
  friend class ContentLibrary;
  std::string path_;
  const RecordKind* kind_;
};

}  // namespace larivex
