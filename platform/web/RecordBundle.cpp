/*
 * Walks the bundle from front to back with one offset, which after each record stands on the next
 * record's length line. Nothing marks where a record ends except its stated length, so a bad line
 * or length ends the walk instead of being skipped.
 */
#include "platform/web/RecordBundle.h"

#include <cstddef>

namespace larivex {

namespace {

constexpr std::size_t kMaxRecordBytes = 8 * 1024 * 1024;

}  // namespace

std::vector<ContentLibrary::Source> RecordBundle::Read(std::string_view bundle,
                                                       std::vector<std::string>& problems) {
  std::vector<ContentLibrary::Source> sources;
  if (bundle.substr(0, kFirstLine.size()) != kFirstLine) {
    problems.push_back("the records file is not a record bundle");
    return sources;
  }
  std::size_t at = kFirstLine.size();
  while (at < bundle.size()) {
    const std::string where = "the records file, record " + std::to_string(sources.size() + 1);
    const std::size_t lineEnd = bundle.find('\n', at);
    if (lineEnd == std::string_view::npos) {
      problems.push_back(where + ": cut short");
      break;
    }
    const std::string_view line = bundle.substr(at, lineEnd - at);
    std::size_t length = 0;
    std::size_t digits = 0;
    // Stops once the length passes the limit, so a long run of digits cannot overflow it.
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9' &&
           length <= kMaxRecordBytes) {
      length = length * 10 + static_cast<std::size_t>(line[digits] - '0');
      ++digits;
    }
    if (digits == 0 || digits + 1 >= line.size() || line[digits] != ' ' ||
        length > kMaxRecordBytes) {
      problems.push_back(where + ": expected '<length> <path>', found '" + std::string(line) + "'");
      break;
    }
    const std::string_view path = line.substr(digits + 1);
    const std::size_t start = lineEnd + 1;
    // The extra byte is the line break after the record. Subtracting from the size avoids a sum
    // that could wrap, and start is never past the end.
    if (bundle.size() - start < length + 1 || bundle[start + length] != '\n') {
      problems.push_back(where + " (" + std::string(path) + "): cut short");
      break;
    }
    sources.push_back({std::string(path), std::string(bundle.substr(start, length))});
    // With "5 a.json" as the first record, at is 18, start 27, and the next record begins at 33.
    at = start + length + 1;
  }
  return sources;
}

}  // namespace larivex
