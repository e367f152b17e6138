// How `larivex play` hands out the web build's files the way a careful static host does: the
// smallest stored form the browser accepts (file.br, file.gz beside the file), and caching
// headers that let a revisit skip what it already has. Pure decisions, no sockets.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larivex {

// How much an Accept-Encoding header wants coding ("br", "gzip"): its q value from 0 (refused)
// to 1; 0 for a coding it does not name unless "*" names it. An empty header accepts nothing.
double AcceptedQuality(std::string_view acceptEncoding, std::string_view coding);

// The file to send for a request of the regular file `real`.
struct StaticVariant {
  std::string path;         // real itself, or real + ".br" / ".gz"
  std::string encoding;     // "br", "gzip", or empty for the file itself
  bool hasCodings = false;  // a stored .br or .gz exists, so the answer varies by Accept-Encoding
};

// Brotli before gzip before the file itself, each only when it is a regular file and the
// header accepts it. A ranged request always gets the file itself: byte offsets name its bytes.
StaticVariant ChooseVariant(const std::string& real, std::string_view acceptEncoding, bool ranged);

// True for a name like "larivex.0123456789abcdef.wasm": the build put its content's hash in it,
// so it never changes under that name and may be kept for a year.
bool IsVersionedName(std::string_view path);

// A strong validator of one stored form: its size and modification time, and its coding, so a
// gzip form never validates a brotli one.
std::string EntityTag(std::uint64_t size, std::int64_t modifiedNanoseconds,
                      std::string_view encoding);

// If-None-Match holds tag (or "*"); weak tags compare by their opaque part, as the header asks.
bool TagMatches(std::string_view ifNoneMatch, std::string_view tag);

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") and back; ParseHttpDate gives -1 if unreadable.
std::string HttpDate(std::time_t when);
std::time_t ParseHttpDate(std::string_view text);

// Whether a Range may be answered under this If-Range: it holds the stored form's strong tag,
// or exactly its Last-Modified date. A weak tag, another tag or date, or anything unreadable
// means the client's part came from another file, so the whole one goes instead.
bool IfRangeHolds(std::string_view ifRange, std::string_view tag, std::time_t modified);

// What to answer a GET or HEAD of a stored form before its body: 200 or 304, and the headers
// that go with either (Cache-Control, ETag, Last-Modified, Vary, Content-Encoding).
struct StaticAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
};

// ifNoneMatch and ifModifiedSince are the request's headers, empty when absent; the second
// counts only without the first.
StaticAnswer AnswerFor(const std::string& requestedPath, const StaticVariant& variant,
                       std::uint64_t size, std::int64_t modifiedNanoseconds,
                       std::string_view ifNoneMatch, std::string_view ifModifiedSince);

}  // namespace larivex
