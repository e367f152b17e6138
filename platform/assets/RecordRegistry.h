// The record kinds the game knows, by authoring menu path. Game code registers each kind at
// startup, before content is loaded:
//
//   RecordRegistry::Register(FoodData::StaticKind());
//
// Call Register from code that runs for sure (main or a startup function): a registering
// static object in a file nothing else uses is dropped from a static library by the linker.
#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/assets/RecordKind.h"

namespace larivex {

class RecordRegistry {
 public:
  // Adds kind, which must outlive every use (a function-local static). Registering the same
  // kind again does nothing; another kind with the same menu path is refused with a log line.
  static bool Register(const RecordKind& kind);
  // nullptr when no kind has that menu path.
  static const RecordKind* Find(std::string_view menuPath);
  // The kind whose records are of class type exactly; nullptr when none.
  static const RecordKind* FindByType(const std::type_info& type);
  // Every registered kind, sorted by menu path.
  static std::vector<const RecordKind*> All();
};

}  // namespace larivex
