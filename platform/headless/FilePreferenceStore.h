// Preferences saved in a JSON object file {"KEY": integer, ...} on the native build.
// Every change rewrites the whole file atomically, so a crash leaves the old or the new
// file, never a mix; a file that cannot be trusted is set aside, never overwritten.
// A crash during a save may leave a stray "path.tmp-XXXXXX" beside the file; it is never read,
// and opening the store removes those older than a minute (younger ones may be another game's
// save under way).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace larivex {

class FilePreferenceStore : public PreferenceStore {
 public:
  // Loads path. A missing file is an empty store; a corrupt or unreadable one is moved aside to
  // "path.corrupt-YYYYMMDD-HHMMSS" (local time, with -1, -2... if taken), logged, and the store
  // starts empty. If it cannot be moved aside, that is logged once and this store never saves.
  explicit FilePreferenceStore(std::string path);
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const override;
  // Saves at once; a failed save is logged and the value stays in memory. A key that is not
  // valid UTF-8 cannot be written to the file: it is logged and kept for this session only.
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;

  const std::string& path() const { return path_; }

  // $XDG_DATA_HOME/larivex/preferences.json, else $HOME/.local/share/larivex/preferences.json,
  // else larivex-preferences.json in the working folder.
  static std::string DefaultPath();

 private:
  void RemoveStaleTemps();
  void Load();
  void SetAside(const std::string& reason);
  void Save();

  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  // Memory differs from the file because the last save failed.
  bool unsaved_ = false;
  // The file could not be read nor moved aside; writing would destroy it.
  bool savesBlocked_ = false;
};

}  // namespace larivex
