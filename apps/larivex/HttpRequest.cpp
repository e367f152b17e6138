/*
 * Turns the raw bytes of a request into a head, a decoded path and a byte range, keeping no state
 * between calls. ParseHead cuts the bytes into lines and fills a RequestHead, whose lookups then
 * search its fields. A target with scheme and host has to pass through SplitAbsoluteForm first,
 * because DecodeTargetPath accepts only paths that begin with a slash. Results come back through
 * reference parameters and count only when the return value says so, since a failed call may leave
 * them partly written.
 */
#include "apps/larivex/HttpRequest.h"

#include <algorithm>

namespace larivex::http {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Returns a view into the same characters, so the result lives no longer than the text behind it.
std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A token character of a method or field name.
bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  // The empty check is needed because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

// Visible characters and spaces; no control characters in a target or a field value.
bool IsFieldText(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control character
    // test without this cast.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7f) return false;
  }
  return true;
}

// Splits at the first two spaces and leaves the version to ParseHead. "GET /a b HTTP/1.1" yields
// the version "b HTTP/1.1", which is refused there.
bool ParseRequestLine(std::string_view line, RequestHead& head) {
  const size_t firstSpace = line.find(' ');
  if (firstSpace == std::string_view::npos) return false;
  const size_t secondSpace = line.find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos) return false;
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const std::string_view version = line.substr(secondSpace + 1);
  if (!IsToken(method) || target.empty() || !IsFieldText(target)) return false;
  // IsFieldText lets tabs through, so they are refused here.
  if (target.find(' ') != std::string_view::npos || target.find('\t') != std::string_view::npos) {
    return false;
  }
  head.method = method;
  head.target = target;
  head.version = version;
  return true;
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only; a value too big for 64 bits stays at the maximum, which no file reaches.
uint64_t Saturated(std::string_view digits) {
  uint64_t value = 0;
  for (char c : digits) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // The test runs before multiplying, so nothing wraps. With value 1844674407370955161, digit 5
    // still fits exactly, while digit 6 gives the maximum, which then stays through all later
    // digits.
    value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
  }
  return value;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HasDotDotOrEmptyDot(std::string_view path) {
  size_t start = 0;
  // With <= the piece after a final slash is looked at too, as an empty segment.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The pointer leads into fields and is good only while that vector stays unchanged.
const std::string* RequestHead::Find(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (SameText(fieldName, name)) return &value;
  }
  return nullptr;
}

bool RequestHead::HasToken(std::string_view name, std::string_view token) const {
  for (const auto& [fieldName, value] : fields) {
    if (!SameText(fieldName, name)) continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      if (SameText(TrimSpace(rest.substr(0, comma)), token)) return true;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return false;
}

// The views point into this head's strings, so the head must outlive them unchanged. "a, ,b" gives
// three elements, the middle one empty, and an empty field gives one empty element.
std::vector<std::string_view> RequestHead::Values(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [fieldName, value] : fields) {
    if (!SameText(fieldName, name)) continue;
    std::string_view rest = value;
    while (true) {
      const size_t comma = rest.find(',');
      values.push_back(TrimSpace(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return values;
}

// Parses from the beginning on each call and keeps no progress, so after kIncomplete the caller
// passes the earlier bytes again with the new ones. headLength is set only on kComplete.
HeadStatus ParseHead(std::string_view bytes, RequestHead& head, size_t& headLength,
                     size_t maxHeadBytes) {
  size_t start = 0;
  while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n')) ++start;
  head = RequestHead{};
  bool requestLine = true;
  size_t lineStart = start;
  while (true) {
    const size_t newline = bytes.find('\n', lineStart);
    // Both limits are offsets into bytes. After two skipped bytes the request line, newline
    // included, may reach offset 2 + 8192 = 8194; the limit for the whole head counts the skipped
    // bytes as well.
    const size_t limit = requestLine ? start + kMaxRequestLineBytes : maxHeadBytes;
    if (newline == std::string_view::npos) {
      if (bytes.size() > limit) {
        return requestLine ? HeadStatus::kTargetTooLong : HeadStatus::kTooLarge;
      }
      return HeadStatus::kIncomplete;
    }
    // A line that arrives complete in one read meets the same limit as one that trickles in.
    if (newline + 1 > limit) {
      return requestLine ? HeadStatus::kTargetTooLong : HeadStatus::kTooLarge;
    }
    std::string_view line = bytes.substr(lineStart, newline - lineStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lineStart = newline + 1;
    if (requestLine) {
      if (!ParseRequestLine(line, head)) return HeadStatus::kBad;
      if (head.version != "HTTP/1.1" && head.version != "HTTP/1.0") {
        // "HTTP/2.0" is a version not spoken here, whereas text without the "HTTP/" prefix is no
        // valid request line.
        return head.version.compare(0, 5, "HTTP/") == 0 ? HeadStatus::kBadVersion
                                                        : HeadStatus::kBad;
      }
      requestLine = false;
      continue;
    }
    if (line.empty()) {
      // Points just past the blank line, where a body would begin.
      headLength = lineStart;
      return HeadStatus::kComplete;
    }
    // Folded lines are obsolete, and a name with space before its colon is refused outright.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
      return HeadStatus::kBad;
    }
    const std::string_view value = TrimSpace(line.substr(colon + 1));
    if (!IsFieldText(value)) return HeadStatus::kBad;
    head.fields.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
}

bool HasDotSegment(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // An empty segment has no first character to read, hence the length test first.
    if (end > start && path[start] == '.') return true;
    start = end + 1;
  }
  return false;
}

AbsoluteForm SplitAbsoluteForm(std::string_view target, std::string& authority,
                               std::string& originForm) {
  constexpr std::string_view kScheme = "http://";
  if (target.size() < kScheme.size() || !SameText(target.substr(0, kScheme.size()), kScheme)) {
    return AbsoluteForm::kNone;
  }
  target.remove_prefix(kScheme.size());
  const size_t end = std::min(target.find('/'), target.find('?'));
  const std::string_view site = target.substr(0, end);
  // A user name before the host is deprecated and only ever a disguise.
  if (site.empty() || site.front() == ':' || site.find('@') != std::string_view::npos) {
    return AbsoluteForm::kBad;
  }
  authority = std::string(site);
  originForm = end == std::string_view::npos ? "/" : std::string(target.substr(end));
  if (originForm.front() == '?') originForm.insert(0, "/");
  return AbsoluteForm::kSplit;
}

// Checks the raw path, decodes it, then checks the result again, as an escape can hide a dot:
// "/%2e%2e/x" passes the raw test but decodes to "/../x" and is refused at the end. Decoding is
// not repeated, so "%2541" becomes "%41".
bool DecodeTargetPath(std::string_view target, std::string& raw, std::string& decoded) {
  raw = std::string(target.substr(0, target.find('?')));
  decoded.clear();
  if (raw.empty() || raw[0] != '/') return false;
  if (raw.find("//") != std::string::npos || raw.find('\\') != std::string::npos) return false;
  if (HasDotDotOrEmptyDot(raw)) return false;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\0') return false;
    if (c == '%') {
      // Both hex digits must lie inside the path; in "/a%4" the percent sign is at 2 and the size
      // is 4, so it is refused.
      if (i + 2 >= raw.size()) return false;
      const int high = HexValue(raw[i + 1]);
      const int low = HexValue(raw[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      // A separator made by an escape would create segments that the raw checks never saw.
      if (c == '\0' || c == '/' || c == '\\') return false;
      i += 2;
    }
    decoded += c;
  }
  // Nothing the game needs starts with a dot; ".." and "." fall under the same rule.
  return !HasDotSegment(decoded);
}

// Reads all elements before deciding, so a malformed one anywhere makes the answer kWhole. For
// size 1000, "bytes=200-299" gives first 200 and count 100. first and count are written only on
// kPart.
RangeAnswer ParseRange(std::string_view field, uint64_t size, uint64_t& first, uint64_t& count) {
  field = TrimSpace(field);
  const size_t equals = field.find('=');
  if (equals == std::string_view::npos || !SameText(TrimSpace(field.substr(0, equals)), "bytes")) {
    return RangeAnswer::kWhole;
  }
  std::string_view rest = field.substr(equals + 1);
  int pieces = 0;
  int satisfiable = 0;
  bool backwards = false;
  bool suffixOfEmpty = false;
  uint64_t partFirst = 0;
  uint64_t partLast = 0;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view piece = TrimSpace(rest.substr(0, comma));
    // Empty elements of a list are allowed ("bytes=0-1, ,5-6").
    if (!piece.empty()) {
      ++pieces;
      const size_t dash = piece.find('-');
      if (dash == std::string_view::npos) return RangeAnswer::kWhole;
      const std::string_view from = piece.substr(0, dash);
      const std::string_view to = piece.substr(dash + 1);
      if (from.empty()) {
        if (!IsDigits(to)) return RangeAnswer::kWhole;
        const uint64_t suffix = Saturated(to);
        suffixOfEmpty = suffix > 0 && size == 0;
        if (suffix > 0 && size > 0) {
          ++satisfiable;
          // A suffix longer than the file starts at 0: the last 500 of 100 bytes are all 100,
          // still answered as a part.
          partFirst = size > suffix ? size - suffix : 0;
          partLast = size - 1;
        }
      } else {
        if (!IsDigits(from) || (!to.empty() && !IsDigits(to))) return RangeAnswer::kWhole;
        const uint64_t from64 = Saturated(from);
        // An open end becomes the maximum and is cut to the last byte below: "200-" of 1000 bytes
        // ends at 999, a count of 800.
        const uint64_t to64 = to.empty() ? UINT64_MAX : Saturated(to);
        if (to64 < from64) {
          backwards = true;
        } else if (from64 < size) {
          ++satisfiable;
          partFirst = from64;
          // from64 < size means size is at least 1, so size - 1 cannot wrap.
          partLast = std::min(to64, size - 1);
        }
      }
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (pieces == 0) return RangeAnswer::kWhole;
  // One backwards element such as "5-2" spoils the whole field, even beside good ones. Without
  // any, the field still fails if no element reaches a byte, like "1000-" for 1000 bytes.
  if (backwards || satisfiable == 0) {
    // An empty file has no byte to give, but a suffix asks only for "the last n", so the whole
    // (empty) file is its answer.
    if (!backwards && pieces == 1 && suffixOfEmpty) {
      return RangeAnswer::kWhole;
    }
    return RangeAnswer::kUnsatisfiable;
  }
  // Counts the elements written, not those that can be met, so past this line the bounds come from
  // a single element.
  if (pieces > 1) return RangeAnswer::kWhole;
  first = partFirst;
  count = partLast - partFirst + 1;
  return RangeAnswer::kPart;
}

}  // namespace larivex::http
