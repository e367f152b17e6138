// The play server's reading of request heads and Range fields, below the network: where a head
// ends, what it is refused for, and which bytes a range names for files of any size.
#include "apps/larivex/HttpRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace larivex::http {
namespace {

// Each case is parsed into a fresh RequestHead. The length is compared only for kComplete, where
// it says how many bytes the head took up, so that a reader knows where a body or the next request
// starts.
TEST(HttpRequestHead, FindsTheEndOfAHeadOrWhyItIsRefused) {
  struct Case {
    std::string bytes;
    HeadStatus status;
    size_t length;  // for kComplete
  };
  const std::string head = "GET /a HTTP/1.1\r\nHost: x\r\n\r\n";
  // The head is 28 bytes, and a following "GET /b" does not change that. Blank lines in front are
  // skipped but counted: 4 + 28 = 32. Bare line feeds end a line too, so 15 characters and two of
  // them make 17. The last row has no line end at all: a request line over its limit is refused
  // without waiting for the rest.
  const Case cases[] = {
      {head, HeadStatus::kComplete, head.size()},
      {head + "GET /b", HeadStatus::kComplete, head.size()},
      {"\r\n\r\n" + head, HeadStatus::kComplete, head.size() + 4},
      {"GET /a HTTP/1.0\n\n", HeadStatus::kComplete, 17},
      {"GET /a HTTP/1.1\r\nHost: x\r\n", HeadStatus::kIncomplete, 0},
      {"GET /a HTTP/1.1", HeadStatus::kIncomplete, 0},
      {"", HeadStatus::kIncomplete, 0},
      {"GET /a HTTP/2.0\r\n\r\n", HeadStatus::kBadVersion, 0},
      {"GET /a http/1.1\r\n\r\n", HeadStatus::kBad, 0},
      {"GET  /a HTTP/1.1\r\n\r\n", HeadStatus::kBad, 0},
      {"GET /a\tb HTTP/1.1\r\n\r\n", HeadStatus::kBad, 0},
      {"G(T /a HTTP/1.1\r\n\r\n", HeadStatus::kBad, 0},
      {"GET /a HTTP/1.1\r\n: empty name\r\n\r\n", HeadStatus::kBad, 0},
      {"GET /a HTTP/1.1\r\nX: bell\x07\r\n\r\n", HeadStatus::kBad, 0},
      {"GET /" + std::string(kMaxRequestLineBytes, 'a'), HeadStatus::kTargetTooLong, 0},
  };
  for (const Case& c : cases) {
    RequestHead parsed;
    size_t length = 0;
    EXPECT_EQ(ParseHead(c.bytes, parsed, length), c.status) << c.bytes.substr(0, 40);
    if (c.status == HeadStatus::kComplete) {
      EXPECT_EQ(length, c.length) << c.bytes.substr(0, 40);
    }
  }
}

TEST(HttpRequestHead, CapsTheWholeHeadAtItsLimit) {
  const std::string start = "GET / HTTP/1.1\r\nX: ";
  // Exactly at the limit, blank line included, is accepted; one byte more is refused.
  const size_t limit = 100;
  // The start is 19 bytes and the closing line ends are 4, so 100 - 19 - 4 = 77 filler bytes bring
  // the head to exactly 100.
  const std::string fits = start + std::string(limit - start.size() - 4, 'v') + "\r\n\r\n";
  ASSERT_EQ(fits.size(), limit);
  RequestHead parsed;
  size_t length = 0;
  EXPECT_EQ(ParseHead(fits, parsed, length, limit), HeadStatus::kComplete);
  // One more "v" goes in front of the filler, which makes 101 bytes and leaves the head otherwise
  // well formed, so only its size can be the reason for the refusal.
  const std::string oneMore = start + "v" + fits.substr(start.size());
  EXPECT_EQ(ParseHead(oneMore, parsed, length, limit), HeadStatus::kTooLarge);
  // Refused while still arriving, before any blank line.
  EXPECT_EQ(ParseHead(start + std::string(limit, 'v'), parsed, length, limit),
            HeadStatus::kTooLarge);
}

// Names match in any case, and the spaces around a value are cut off. HasToken looks at the
// comma-separated items one by one, also in any case, so "Upgrade, Keep-Alive" holds "keep-alive".
TEST(HttpRequestHead, ReadsFieldsByNameInAnyCase) {
  RequestHead parsed;
  size_t length = 0;
  ASSERT_EQ(ParseHead("GET /a?b HTTP/1.1\r\nconnection:  Upgrade, Keep-Alive \r\nRANGE: bytes=1-2"
                      "\r\n\r\n",
                      parsed, length),
            HeadStatus::kComplete);
  EXPECT_EQ(parsed.method, "GET");
  EXPECT_EQ(parsed.target, "/a?b");
  ASSERT_NE(parsed.Find("Range"), nullptr);
  EXPECT_EQ(*parsed.Find("range"), "bytes=1-2");
  EXPECT_TRUE(parsed.HasToken("Connection", "keep-alive"));
  EXPECT_FALSE(parsed.HasToken("Connection", "close"));
  // An absent field is told from an empty one: Find gives a null pointer, Values an empty list.
  EXPECT_EQ(parsed.Find("Host"), nullptr);
  EXPECT_TRUE(parsed.Values("Host").empty());
}

// Values cuts each occurrence at its commas, trims the pieces and joins them in the order they
// came. The empty piece of "4 , ,5" is kept, so a caller can tell such a list from a clean "4, 5".
TEST(HttpRequestHead, GathersEveryValueOfARepeatedField) {
  RequestHead parsed;
  size_t length = 0;
  ASSERT_EQ(
      ParseHead("GET / HTTP/1.1\r\nContent-Length: 4 , ,5\r\nX: y\r\ncontent-length: 6\r\n\r\n",
                parsed, length),
      HeadStatus::kComplete);
  EXPECT_EQ(parsed.Values("Content-Length"), (std::vector<std::string_view>{"4", "", "5", "6"}));
  EXPECT_EQ(parsed.Values("X"), (std::vector<std::string_view>{"y"}));
}

TEST(HttpRequestRange, NamesTheBytesOfFilesOfAnySize) {
  // 6442450944 bytes, more than 32 bits can hold, so an offset cut to 32 bits anywhere would give
  // a wrong row below.
  const uint64_t big = uint64_t{6} << 30;  // a file past 4 GB
  struct Case {
    const char* field;
    uint64_t size;
    RangeAnswer answer;
    uint64_t first, count;
  };
  // An end past the file is trimmed, and a suffix longer than the file names all of it: "-11" of
  // 10 bytes is 0 and 10. Several ranges give kWhole if at least one can be met, and
  // kUnsatisfiable if none can. A start of 2^64 does not fit the type, yet counts as past the end
  // and not as malformed.
  const Case cases[] = {
      {"bytes=0-0", 10, RangeAnswer::kPart, 0, 1},
      {"bytes=9-", 10, RangeAnswer::kPart, 9, 1},
      {"bytes=10-", 10, RangeAnswer::kUnsatisfiable, 0, 0},
      {"bytes=-10", 10, RangeAnswer::kPart, 0, 10},
      {"bytes=-11", 10, RangeAnswer::kPart, 0, 10},
      {"bytes=-1", 10, RangeAnswer::kPart, 9, 1},
      {"bytes=-0", 10, RangeAnswer::kUnsatisfiable, 0, 0},
      {"bytes=3-2", 10, RangeAnswer::kUnsatisfiable, 0, 0},
      {" bytes = 2-4 ", 10, RangeAnswer::kPart, 2, 3},
      {"bytes=2-4,", 10, RangeAnswer::kPart, 2, 3},
      {"bytes=0-1,4-5", 10, RangeAnswer::kWhole, 0, 0},
      {"bytes=0-1,20-", 10, RangeAnswer::kWhole, 0, 0},
      {"bytes=20-,30-", 10, RangeAnswer::kUnsatisfiable, 0, 0},
      {"bytes=a-1", 10, RangeAnswer::kWhole, 0, 0},
      {"bytes=1", 10, RangeAnswer::kWhole, 0, 0},
      {"bytes=+1-2", 10, RangeAnswer::kWhole, 0, 0},
      {"pages=1-2", 10, RangeAnswer::kWhole, 0, 0},
      {"bytes=5000000000-", big, RangeAnswer::kPart, 5000000000, big - 5000000000},
      {"bytes=0-18446744073709551615", big, RangeAnswer::kPart, 0, big},
      {"bytes=18446744073709551616-", big, RangeAnswer::kUnsatisfiable, 0, 0},
      {"bytes=0-", 0, RangeAnswer::kUnsatisfiable, 0, 0},
      {"bytes=-1", 0, RangeAnswer::kWhole, 0, 0},
  };
  for (const Case& c : cases) {
    // No kPart row expects 99, so a parser that answers kPart without setting both outputs fails.
    uint64_t first = 99, count = 99;
    EXPECT_EQ(ParseRange(c.field, c.size, first, count), c.answer) << c.field;
    if (c.answer == RangeAnswer::kPart) {
      EXPECT_EQ(first, c.first) << c.field;
      EXPECT_EQ(count, c.count) << c.field;
    }
  }
}

}  // namespace
}  // namespace larivex::http
