/*
 * Keeps one process-wide list of pointers to record kinds, sorted by menu path as they are added.
 * Register asks Find whether the path is taken before it inserts, and both lookups scan the list
 * from the front. The kinds themselves stay with their callers.
 */
#include "platform/assets/RecordRegistry.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace larivex {

namespace {

std::vector<const RecordKind*>& Kinds() {
  static std::vector<const RecordKind*> kinds;
  return kinds;
}

}  // namespace

bool RecordRegistry::Register(const RecordKind& kind) {
  if (kind.menuPath().empty()) {
    Log::Error("a record kind without a menu path cannot be registered");
    return false;
  }
  const RecordKind* existing = Find(kind.menuPath());
  if (existing == &kind) return true;
  if (existing != nullptr) {
    Log::Error("record kind '" + kind.menuPath() +
               "' is registered twice by different classes; the second is ignored");
    return false;
  }
  std::vector<const RecordKind*>& kinds = Kinds();
  // The insertion point is the first kind with a greater path, so the list stays sorted without a
  // later sort: "A/Item" lands between "A/Food" and "A/Quest".
  kinds.insert(std::upper_bound(kinds.begin(), kinds.end(), &kind,
                                [](const RecordKind* a, const RecordKind* b) {
                                  return a->menuPath() < b->menuPath();
                                }),
               &kind);
  return true;
}

const RecordKind* RecordRegistry::Find(std::string_view menuPath) {
  for (const RecordKind* kind : Kinds()) {
    if (kind->menuPath() == menuPath) return kind;
  }
  return nullptr;
}

const RecordKind* RecordRegistry::FindByType(const std::type_info& type) {
  for (const RecordKind* kind : Kinds()) {
    if (kind->type() == type) return kind;
  }
  return nullptr;
}

std::vector<const RecordKind*> RecordRegistry::All() {
  return Kinds();
}

}  // namespace larivex
