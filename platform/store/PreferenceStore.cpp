#include "platform/store/PreferenceStore.h"

#include "platform/store/MemoryPreferenceStore.h"

namespace larivex {
namespace {

PreferenceStore& BuiltInStore() {
  static MemoryPreferenceStore store;
  return store;
}

}  // namespace

PreferenceStore* PreferenceStore::current_ = nullptr;

PreferenceStore& PreferenceStore::Current() {
  return current_ != nullptr ? *current_ : BuiltInStore();
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
  current_ = store;
}

}  // namespace larivex
