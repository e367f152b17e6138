#include "platform/assets/ContentPath.h"

namespace larivex {

namespace {

// Plain in a file name and in a URL: nothing a page or a shell reads as markup or syntax.
bool PlainByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-' || c == ' ' || c >= 0x80;
}

}  // namespace

std::string_view ContentPathProblem(std::string_view path) {
  constexpr std::string_view kNotRelative =
      "must be relative to the content folder, with '/' between folders";
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return kNotRelative;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return kNotRelative;
    start = end + 1;
  }
  for (const char c : path) {
    if (c != '/' && !PlainByte(static_cast<unsigned char>(c)))
      return "may hold only letters, digits, spaces, '.', '_' and '-' between its '/'";
  }
  return {};
}

}  // namespace larivex
