/*
 * Looks the store up anew on each call; values written to the in-memory fallback are not carried
 * over to a store installed later.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/platform.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace larivex {
namespace {

PreferenceStore& BuiltInStore() {
  static MemoryPreferenceStore store;
  return store;
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
  PreferenceStore* installed = Platform::Installed().preferences;
  return installed != nullptr ? *installed : BuiltInStore();
}

}  // namespace larivex
