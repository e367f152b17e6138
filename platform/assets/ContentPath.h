// The one rule for a path an author writes in a record (a picture, a clip, a video): relative
// to the content folder, '/' between folders, no empty, "." or ".." part, and only letters,
// digits, '.', '_', '-', spaces and non-ASCII characters. The checker and the browser share
// it, so a record that checks clean is also one the page can show.
#pragma once

#include <string_view>

namespace larivex {

// Why path breaks the rule ("must be ..."), or empty when it keeps it.
std::string_view ContentPathProblem(std::string_view path);

inline bool IsContentPath(std::string_view path) {
  return ContentPathProblem(path).empty();
}

}  // namespace larivex
