// What the native program's content commands do: "new" writes a record file with the class
// defaults of its kind, "check" loads a content folder and lists every error. Messages go to
// standard output and standard error; the return value is the program's exit code.
#pragma once

#include <string>
#include <string_view>

namespace larivex {

// Writes a new record of kind (a menu path such as "Larivex/Food") to file. When file is a
// folder (or ends with '/'), the record is written there under the kind's default name.
// Returns 0 when written, 1 when the file exists already or cannot be written, 2 for an
// unknown kind (the known kinds are listed).
int NewRecordCommand(std::string_view kind, const std::string& file);

// Loads every record under dir and prints each error on its own line to standard error,
// then "N records OK" to standard output. Returns 0 when there was no error, 1 otherwise.
int CheckContentCommand(const std::string& dir);

}  // namespace larivex
