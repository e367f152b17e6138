// The content records as one file, the way the web build hands them to the browser (the page
// fetches it beside the wasm): a first line "larivex-records 1", then for each record, in path
// order, a line "<length in bytes> <path relative to the content folder>", the record's bytes
// and a line break. Media are not in it: the page fetches them by URL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentLibrary.h"

namespace larivex {

class RecordBundle {
 public:
  static constexpr std::string_view kFirstLine = "larivex-records 1\n";

  // The bundle's records. A bundle that is not one, or is cut short or malformed, is named in
  // problems; the records before the fault are kept.
  static std::vector<ContentLibrary::Source> Read(std::string_view bundle,
                                                  std::vector<std::string>& problems);
};

}  // namespace larivex
