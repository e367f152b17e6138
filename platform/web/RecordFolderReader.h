// Reads the record files (*.json, any subfolder, names starting with '.' skipped) of a folder
// as texts, so the browser can load its records without the media beside them: the web build
// packs only the records, and the pictures, sounds and videos are fetched by URL.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"

namespace larivex {

class RecordFolderReader {
 public:
  // Every record file under folder, its path relative to folder, in path order. A folder or
  // file that cannot be read is named in problems and left out.
  static std::vector<ContentLibrary::Source> Read(const std::string& folder,
                                                  std::vector<std::string>& problems);
};

}  // namespace larivex
