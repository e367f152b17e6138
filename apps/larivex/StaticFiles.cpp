/*
 * Turns a request's headers and a file's size and time into the form to send, the status and the
 * caching headers. ChooseVariant comes first: it looks on disk for stored codings and weighs them
 * with AcceptedQuality. Its result then goes to AnswerFor with the size and modification time,
 * which become the entity tag and date that the request's conditions are tested against.
 * IfRangeHolds is a separate test for a partial request, given such a tag and time. Nothing is
 * kept between calls, and the disk is touched only by the lstat in IsRegularFile.
 */
#include "apps/larivex/StaticFiles.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

namespace larivex {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters because tolower is undefined for negative values, which a plain char holds
    // for bytes above 127 where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A qvalue: "0", "1", "0.5", "1.000"; false for anything else, so a garbled element is ignored
// rather than read as a wish.
bool ParseQuality(std::string_view text, double& quality) {
  if (text.empty() || (text[0] != '0' && text[0] != '1')) return false;
  quality = text[0] - '0';
  if (text.size() == 1) return true;
  // Five characters leave room for three decimals at most, as in "0.125".
  if (text[1] != '.' || text.size() > 5) return false;
  double scale = 0.1;
  for (char c : text.substr(2)) {
    if (c < '0' || c > '9') return false;
    quality += (c - '0') * scale;
    scale /= 10;
  }
  // Catches values such as "1.001", which pass the digit checks; quality is already overwritten by
  // then, so callers must look at the result first.
  return quality <= 1.0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  // lstat: a link planted beside a file must not be followed out of the folder.
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

// Walks the header element by element, keeping the coding's own quality apart from the wildcard's;
// -1 means not seen, which differs from an explicit 0. If a name is repeated, its last readable
// element counts.
double AcceptedQuality(std::string_view acceptEncoding, std::string_view coding) {
  double named = -1;
  double wildcard = -1;
  while (!acceptEncoding.empty()) {
    const size_t comma = acceptEncoding.find(',');
    std::string_view element = acceptEncoding.substr(0, comma);
    acceptEncoding =
        comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
    const size_t semicolon = element.find(';');
    const std::string_view name = Trim(element.substr(0, semicolon));
    double quality = 1;
    bool readable = true;
    while (readable && semicolon != std::string_view::npos && !element.empty()) {
      // Drops everything up to the next semicolon, so "br;level=1;q=0.5" is read one parameter at
      // a time and an unknown one is passed over.
      element = element.substr(element.find(';') + 1);
      const size_t next = element.find(';');
      const std::string_view parameter = Trim(element.substr(0, next));
      if (parameter.size() >= 2 && SameLetters(parameter.substr(0, 2), "q=")) {
        readable = ParseQuality(Trim(parameter.substr(2)), quality);
      }
      if (next == std::string_view::npos) break;
    }
    if (!readable || name.empty()) continue;
    const bool isCoding =
        SameLetters(name, coding) || (SameLetters(coding, "gzip") && SameLetters(name, "x-gzip"));
    if (isCoding) {
      named = quality;
    } else if (name == "*") {
      wildcard = quality;
    }
  }
  // The coding's own entry beats "*" wherever either stands: for "br", the header "br;q=0, *"
  // gives 0, while "gzip, *;q=0.3" gives 0.3.
  if (named >= 0) return named;
  return wildcard >= 0 ? wildcard : 0;
}

StaticVariant ChooseVariant(const std::string& real, std::string_view acceptEncoding, bool ranged) {
  StaticVariant variant{real, "", false};
  const bool hasBrotli = IsRegularFile(real + ".br");
  const bool hasGzip = IsRegularFile(real + ".gz");
  // Set before the early return for ranges, so even an answer with the plain file carries Vary
  // when a coded form exists.
  variant.hasCodings = hasBrotli || hasGzip;
  if (ranged) return variant;
  const double brotli = hasBrotli ? AcceptedQuality(acceptEncoding, "br") : 0;
  const double gzip = hasGzip ? AcceptedQuality(acceptEncoding, "gzip") : 0;
  // A tie goes to brotli, but "br;q=0.5, gzip" picks gzip because 1 is greater than 0.5.
  if (brotli > 0 && brotli >= gzip) {
    variant.path = real + ".br";
    variant.encoding = "br";
  } else if (gzip > 0) {
    variant.path = real + ".gz";
    variant.encoding = "gzip";
  }
  return variant;
}

bool IsVersionedName(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t last = name.rfind('.');
  // Refusing a dot at position 0 also keeps last - 1 below from wrapping round.
  if (last == std::string_view::npos || last == 0) return false;
  const size_t before = name.rfind('.', last - 1);
  if (before == std::string_view::npos || before == 0) return false;
  // In "larivex.0123456789abcdef.wasm" the dots are at 7 and 24, so 24 - 7 - 1 gives the 16
  // characters required.
  const std::string_view hash = name.substr(before + 1, last - before - 1);
  if (hash.size() != 16) return false;
  for (char c : hash) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

std::string EntityTag(std::uint64_t size, std::int64_t modifiedNanoseconds,
                      std::string_view encoding) {
  char text[64];
  // Both numbers are written in hex: size 256, time 4096 and "br" give "100-1000-br" inside the
  // quotes. Two 64-bit values need at most 33 characters, so the buffer cannot cut them short.
  std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(modifiedNanoseconds));
  std::string tag = "\"";
  tag += text;
  if (!encoding.empty()) {
    tag += '-';
    tag += encoding;
  }
  tag += '"';
  return tag;
}

bool TagMatches(std::string_view ifNoneMatch, std::string_view tag) {
  if (Trim(ifNoneMatch) == "*") return true;
  if (tag.size() >= 2 && tag.substr(0, 2) == "W/") tag.remove_prefix(2);
  while (!ifNoneMatch.empty()) {
    const size_t comma = ifNoneMatch.find(',');
    std::string_view candidate = Trim(ifNoneMatch.substr(0, comma));
    ifNoneMatch =
        comma == std::string_view::npos ? std::string_view() : ifNoneMatch.substr(comma + 1);
    if (candidate.size() >= 2 && candidate.substr(0, 2) == "W/") candidate.remove_prefix(2);
    if (!candidate.empty() && candidate == tag) return true;
  }
  return false;
}

std::string HttpDate(std::time_t when) {
  std::tm parts{};
  ::gmtime_r(&when, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

std::time_t ParseHttpDate(std::string_view text) {
  // strptime needs a terminated string, which a string_view does not promise.
  const std::string copy(Trim(text));
  std::tm parts{};
  const char* end = ::strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
  // Text left over after the date makes the whole value unreadable. Callers test for a negative
  // result before comparing.
  if (end == nullptr || *end != '\0') return -1;
  // timegm reads the fields as UTC; mktime would shift them by the local time zone.
  return ::timegm(&parts);
}

bool IfRangeHolds(std::string_view ifRange, std::string_view tag, std::time_t modified) {
  ifRange = Trim(ifRange);
  if (ifRange.empty()) return false;
  // A part joined to another part must be of the very same bytes, which a weak tag ("W/...")
  // never vouches for: it is neither a strong tag nor a date, so it never holds.
  if (ifRange.front() == '"') return ifRange == tag;
  const std::time_t date = ParseHttpDate(ifRange);
  return date >= 0 && date == modified;
}

// The versioned-name test uses the requested path, not variant.path: with ".br" added, the part
// between the last two dots would be "wasm" rather than the hash.
StaticAnswer AnswerFor(const std::string& requestedPath, const StaticVariant& variant,
                       std::uint64_t size, std::int64_t modifiedNanoseconds,
                       std::string_view ifNoneMatch, std::string_view ifModifiedSince) {
  StaticAnswer answer;
  const std::string tag = EntityTag(size, modifiedNanoseconds, variant.encoding);
  // HTTP dates hold whole seconds, so the fraction is dropped before comparing. A file changed at
  // 10.7 s is announced as 10, and a client sending 10 back still matches.
  const std::time_t modified = static_cast<std::time_t>(modifiedNanoseconds / 1000000000);
  // Everything else keeps its name across builds (the page, the service worker, pictures),
  // so the browser asks each time whether its copy is still current.
  answer.headers.emplace_back("Cache-Control", IsVersionedName(requestedPath)
                                                   ? "public, max-age=31536000, immutable"
                                                   : "no-cache");
  answer.headers.emplace_back("ETag", tag);
  answer.headers.emplace_back("Last-Modified", HttpDate(modified));
  if (variant.hasCodings) answer.headers.emplace_back("Vary", "Accept-Encoding");
  if (!variant.encoding.empty()) answer.headers.emplace_back("Content-Encoding", variant.encoding);

  bool current = false;
  // A tag list that is present but does not match settles the answer as 200; the date is not
  // consulted then.
  if (!Trim(ifNoneMatch).empty()) {
    current = TagMatches(ifNoneMatch, tag);
  } else if (!Trim(ifModifiedSince).empty()) {
    const std::time_t since = ParseHttpDate(ifModifiedSince);
    current = since >= 0 && modified <= since;
  }
  if (current) answer.status = 304;
  return answer;
}

}  // namespace larivex
