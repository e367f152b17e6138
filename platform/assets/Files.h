// What the tools ask of the file system before they read or write a path.
#pragma once

#include <string>

namespace larivex {

bool IsFolder(const std::string& path);  // an existing folder (links followed)
bool IsFile(const std::string& path);    // an existing regular file (links followed)

}  // namespace larivex
