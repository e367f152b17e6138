// One problem found in the content: the file, the field and the line, so an author can go
// straight to it.
#pragma once

#include <string>

namespace larivex {

struct ContentError {
  std::string file;   // content path ("foods/apel.json"); the folder when it cannot be read
  std::string field;  // field path ("lines[2].text"); empty for the file as a whole
  int line = 0;       // 1-based; 0 when the problem has no place in the text
  int column = 0;     // 1-based; 0 when unknown
  std::string message;

  // "foods/apel.json:3: calories: expected a number, found a string"
  std::string ToString() const;
};

}  // namespace larivex
