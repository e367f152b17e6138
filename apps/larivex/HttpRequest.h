// What `larivex play` understands of an HTTP/1.1 request: the head (request line and header
// fields), the path its target names below the served folder, and the one byte range it may ask
// for. Pure functions over bytes, so the network never reaches them unchecked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larivex::http {

struct RequestHead {
  std::string method;
  std::string target;
  std::string version;  // "HTTP/1.1" or "HTTP/1.0"
  std::vector<std::pair<std::string, std::string>> fields;

  // The first field of that name, any case; nullptr when absent.
  const std::string* Find(std::string_view name) const;
  // Whether a comma-separated field holds this token, any case ("Connection: keep-alive").
  bool HasToken(std::string_view name, std::string_view token) const;
  // Every element of every field of that name, trimmed, empty ones kept: a field that must
  // appear once is checked as a whole, repeated or folded into a list.
  std::vector<std::string_view> Values(std::string_view name) const;
};

enum class HeadStatus {
  kIncomplete,     // no blank line yet; read more
  kComplete,       // head parsed; headLength bytes consumed
  kBad,            // 400
  kTargetTooLong,  // 414
  kTooLarge,       // 431
  kBadVersion,     // 505
};

// Longest request line, and longest head in all (request line and every field), in bytes.
constexpr size_t kMaxRequestLineBytes = 8 * 1024;
constexpr size_t kMaxHeadBytes = 32 * 1024;

// Reads a head at the start of bytes. Empty lines before the request line are skipped (and
// counted in headLength), as old clients send one after a body. Limits are checked on what has
// arrived so far, so a head is refused as soon as it is too long, not when it ends.
HeadStatus ParseHead(std::string_view bytes, RequestHead& head, size_t& headLength,
                     size_t maxHeadBytes = kMaxHeadBytes);

enum class AbsoluteForm { kNone, kSplit, kBad };

// A target in absolute form ("http://host:port/path?query", any case of the scheme) split into
// its authority and the origin form it names ("/path?query"; "/" for none). kBad for an empty
// host or one with user information; kNone for any other target, which is left to the path.
AbsoluteForm SplitAbsoluteForm(std::string_view target, std::string& authority,
                               std::string& originForm);

// The path part of an origin-form target, percent-decoded once, or false for anything that
// could name a file by another route than plain segments below the folder, or that names a
// dotfile or dot folder. raw is the undecoded path (for redirects).
bool DecodeTargetPath(std::string_view target, std::string& raw, std::string& decoded);

// Whether any segment of a slash-separated path starts with '.'.
bool HasDotSegment(std::string_view path);

enum class RangeAnswer { kWhole, kPart, kUnsatisfiable };

// The answer to a Range field for a representation of size bytes. An unknown unit or a field
// that does not parse is ignored (the whole file); several ranges get the whole file too, which
// a server may always send instead. On kPart, first and count give the bytes.
RangeAnswer ParseRange(std::string_view field, uint64_t size, uint64_t& first, uint64_t& count);

}  // namespace larivex::http
