/*
 * Lists, sets and bulk-removes localStorage entries through small JS functions that catch
 * exceptions and hand back a plain failure value. Set takes the whole key, while List cuts the
 * prefix off the keys it returns. A listing crosses as one JSON text in malloc'd memory, which
 * List parses and frees. A caught error's name stays in Module.lxStorageError until the next one
 * replaces it, and lastError copies it out.
 */
#include "platform/web/JsBrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/text/Json.h"

// Strings cross as (pointer, length) into JS and as a malloc'd UTF-8 copy out of it.
// clang-format off
EM_JS(char*, lx_storage_list, (const char* prefix, int prefixLength), {
  try {
    var p = UTF8ToString(prefix, prefixLength);
    var found = {};
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      // Searching backwards from index 0 can match only at position 0, so this is a starts-with
      // test: with the prefix "a." the key "a.b" is kept as "b", and "b.a." is passed over.
      if (key != null && key.lastIndexOf(p, 0) == 0)
        found[key.substring(p.length)] = localStorage.getItem(key);
    }
    var text = JSON.stringify(found);
    // The extra byte holds the terminating zero, which lengthBytesUTF8 does not count.
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    Module.lxStorageError = String((e && e.name) || e);
    return 0;
  }
});

EM_JS(int, lx_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 1;
  } catch (e) {
    Module.lxStorageError = String((e && e.name) || e);
    return 0;
  }
});

EM_JS(int, lx_storage_remove_all, (const char* prefix, int prefixLength), {
  try {
    var p = UTF8ToString(prefix, prefixLength);
    // Removing entries while walking by index would shift the later keys and skip some, so the
    // matches are collected first.
    var doomed = [];
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      if (key != null && key.lastIndexOf(p, 0) == 0) doomed.push(key);
    }
    doomed.forEach(function(key) { localStorage.removeItem(key); });
    return 1;
  } catch (e) {
    Module.lxStorageError = String((e && e.name) || e);
    return 0;
  }
});

EM_JS(void, lx_storage_error, (char* out, int size),
      { stringToUTF8(String(Module.lxStorageError || ""), out, size); });
// clang-format on

namespace larivex {

// Appends to entries without clearing them first; when it returns false, entries are as they were.
bool JsBrowserStorage::List(std::string_view prefix, std::vector<Entry>& entries) {
  char* text = lx_storage_list(prefix.data(), static_cast<int>(prefix.size()));
  if (text == nullptr) return false;
  JsonValue json;
  JsonError error;
  const bool parsed = ParseJson(text, json, error) && json.IsObject();
  std::free(text);
  if (!parsed) return false;
  for (const JsonValue::Member& member : json.members())
    if (member.second.IsString()) entries.emplace_back(member.first, member.second.AsString());
  return true;
}

bool JsBrowserStorage::Set(std::string_view key, std::string_view value) {
  return lx_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                        static_cast<int>(value.size())) != 0;
}

bool JsBrowserStorage::RemoveAll(std::string_view prefix) {
  return lx_storage_remove_all(prefix.data(), static_cast<int>(prefix.size())) != 0;
}

std::string JsBrowserStorage::lastError() const {
  char reason[128];
  lx_storage_error(reason, sizeof reason);
  return reason;
}

}  // namespace larivex
