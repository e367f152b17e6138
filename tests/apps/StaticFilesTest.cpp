/*
 * Checks how a static file is chosen, tagged, dated and answered, first by calling the functions
 * directly on tables of cases, then through a PlayServer on a loopback port. The path under test
 * runs from the Accept-Encoding qualities to a StaticVariant, from the variant's coding with size
 * and modification time to an entity tag, and from there to the status and headers.
 * StaticFilesFolder writes the temporary folder that the variant and server tests read, and
 * StaticFilesServed puts a server and its listening thread on top. Set-up therefore goes folder,
 * bind, thread, and tear-down goes the other way round.
 */
#include "apps/larivex/StaticFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "apps/larivex/PlayServer.h"

namespace larivex {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, so lengths can be compared exactly. An existing file is
// truncated, and the stream closes on return, so a request sent afterwards reads the new text.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(StaticFilesAcceptEncoding, ReadsQualitiesAsTheHeaderGivesThem) {
  struct Case {
    const char* header;
    const char* coding;
    double quality;
  };
  const Case cases[] = {
      {"gzip, deflate, br", "br", 1.0},
      {"gzip, deflate, br", "gzip", 1.0},
      {"gzip, deflate", "br", 0.0},
      {"", "gzip", 0.0},
      {"br;q=0", "br", 0.0},
      {"br;q=0.000, gzip", "br", 0.0},
      {"BR;Q=0.5", "br", 0.5},
      {"gzip;q=0.25 , br;q=0.8", "gzip", 0.25},
      {"br ; q=0.8", "br", 0.8},
      {"*", "br", 1.0},
      {"*;q=0.3, gzip;q=0", "gzip", 0.0},
      {"*;q=0.3, gzip;q=0", "br", 0.3},
      {"x-gzip", "gzip", 1.0},
      {"identity", "gzip", 0.0},
      // A quality out of range or garbled drops the element, it is not read as a wish.
      {"br;q=2", "br", 0.0},
      {"br;q=abc", "br", 0.0},
      {"br;q=0.12345", "br", 0.0},
      {"brotli", "br", 0.0},
      {",,;q=1,", "br", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AcceptedQuality(c.header, c.coding), c.quality)
        << "'" << c.header << "' for " << c.coding;
  }
}

// A folder with a file in every stored combination: both codings, gzip only, none.
class StaticFilesFolder : public ::testing::Test {
 protected:
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  // folder_ is set only once the directory exists, so after a failure it stays empty and TearDown
  // removes nothing.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "larivex-static-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    WriteFile(folder_ / "index.html", "<!doctype html><title>page</title>");
    // The three forms have different lengths, 300, 11 and 17 bytes, so a body or Content-Length
    // tells which one was sent. The .br and .gz texts are not real compressed data, so a client
    // must not try to decode them.
    WriteFile(folder_ / "larivex.0123456789abcdef.wasm", std::string(300, 'w'));
    WriteFile(folder_ / "larivex.0123456789abcdef.wasm.br", "brotli form");
    WriteFile(folder_ / "larivex.0123456789abcdef.wasm.gz", "gzip form, longer");
    WriteFile(folder_ / "style.css", "body{}");
    WriteFile(folder_ / "style.css.gz", "gz");
    // Each digit equals its own offset, so a range can be read off the body: bytes 2-4 are "234".
    WriteFile(folder_ / "video.mp4", "0123456789");
    // A directory named like a variant is no variant.
    fs::create_directory(folder_ / "odd.js.br");
    WriteFile(folder_ / "odd.js", "odd");
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // tear-down.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  std::string At(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// The highest quality among the stored forms wins, and a tie goes to br, as with "gzip;q=0.5,
// br;q=0.5". When no stored form is accepted, the path stays that of the file itself and the
// encoding is empty.
TEST_F(StaticFilesFolder, ChoosesTheBestStoredFormTheRequestAccepts) {
  struct Case {
    const char* file;
    const char* acceptEncoding;
    bool ranged;
    const char* encoding;
    const char* suffix;
    // True when the file has a stored form, even if this request gets the plain one: style.css
    // asked for with "br" is sent plain, but another request could get its .gz, so caches must
    // still be told that the answer varies.
    bool varies;
  };
  const Case cases[] = {
      {"larivex.0123456789abcdef.wasm", "gzip, deflate, br", false, "br", ".br", true},
      {"larivex.0123456789abcdef.wasm", "gzip, deflate", false, "gzip", ".gz", true},
      {"larivex.0123456789abcdef.wasm", "br;q=0, gzip", false, "gzip", ".gz", true},
      {"larivex.0123456789abcdef.wasm", "gzip;q=1, br;q=0.5", false, "gzip", ".gz", true},
      {"larivex.0123456789abcdef.wasm", "gzip;q=0.5, br;q=0.5", false, "br", ".br", true},
      {"larivex.0123456789abcdef.wasm", "br;q=0, gzip;q=0", false, "", "", true},
      {"larivex.0123456789abcdef.wasm", "", false, "", "", true},
      {"larivex.0123456789abcdef.wasm", "identity", false, "", "", true},
      // Byte offsets of a range name the file's own bytes.
      {"larivex.0123456789abcdef.wasm", "gzip, br", true, "", "", true},
      // Missing forms fall back to those there are, then to the file itself.
      {"style.css", "br", false, "", "", true},
      {"style.css", "br, gzip", false, "gzip", ".gz", true},
      {"index.html", "br, gzip", false, "", "", false},
      {"video.mp4", "br, gzip", false, "", "", false},
      {"odd.js", "br", false, "", "", false},
  };
  for (const Case& c : cases) {
    const std::string label =
        std::string(c.file) + " '" + c.acceptEncoding + "'" + (c.ranged ? " ranged" : "");
    const StaticVariant variant = ChooseVariant(At(c.file), c.acceptEncoding, c.ranged);
    EXPECT_EQ(variant.encoding, c.encoding) << label;
    EXPECT_EQ(variant.path, At(c.file) + c.suffix) << label;
    EXPECT_EQ(variant.hasCodings, c.varies) << label;
  }
}

// The hash must be sixteen lowercase hex digits, after a non-empty stem and before the extension,
// in the last part of the path. Fifteen or seventeen digits, capitals or a `g` fail, and so does a
// hash in a directory's name. The rule has to be strict because a versioned name is cached for a
// year as immutable, which would pin an ordinary file's old content.
TEST(StaticFilesNames, OnlyASixteenDigitHashMakesANameVersioned) {
  EXPECT_TRUE(IsVersionedName("/larivex.0123456789abcdef.wasm"));
  EXPECT_TRUE(IsVersionedName("sub/style.00000000ffffffff.css"));
  EXPECT_FALSE(IsVersionedName("/larivex.wasm"));
  EXPECT_FALSE(IsVersionedName("/larivex.0123456789abcde.wasm"));
  EXPECT_FALSE(IsVersionedName("/larivex.0123456789abcdef0.wasm"));
  EXPECT_FALSE(IsVersionedName("/larivex.0123456789ABCDEF.wasm"));
  EXPECT_FALSE(IsVersionedName("/larivex.0123456789abcdeg.wasm"));
  EXPECT_FALSE(IsVersionedName("/.0123456789abcdef.wasm"));
  EXPECT_FALSE(IsVersionedName("/0123456789abcdef.wasm"));
  EXPECT_FALSE(IsVersionedName("/a.0123456789abcdef.dir/index.html"));
}

TEST(StaticFilesTags, MatchAsIfNoneMatchListsThem) {
  const std::string tag = EntityTag(300, 5, "br");
  // The size comes first, in hex: 300 is 12c. Then come the time and the coding, so a change in
  // any one of the three gives another tag.
  EXPECT_EQ(tag, "\"12c-5-br\"");
  EXPECT_NE(EntityTag(300, 5, "gzip"), tag);
  EXPECT_NE(EntityTag(300, 6, "br"), tag);
  EXPECT_NE(EntityTag(301, 5, "br"), tag);
  EXPECT_NE(EntityTag(300, 5, ""), tag);
  EXPECT_TRUE(TagMatches(tag, tag));
  EXPECT_TRUE(TagMatches("\"other\", " + tag, tag));
  // If-None-Match compares weakly: the W/ prefix is ignored here, whereas IfRangeHolds refuses
  // such a tag.
  EXPECT_TRUE(TagMatches("W/" + tag, tag));
  EXPECT_TRUE(TagMatches(" * ", tag));
  EXPECT_FALSE(TagMatches("\"12c-5\"", tag));
  EXPECT_FALSE(TagMatches("\"12c-5-gzip\"", tag));
  EXPECT_FALSE(TagMatches("", tag));
  // The quotes belong to the tag, so the bare text does not match.
  EXPECT_FALSE(TagMatches("12c-5-br", tag));
}

// The two functions are inverse for the one form HttpDate writes. The older form with a full
// weekday name, trailing text and an empty string all read as -1, so a caller must test for a
// negative result before using the time.
TEST(StaticFilesDates, WriteAndReadHttpDates) {
  EXPECT_EQ(HttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
  EXPECT_EQ(ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), -1);
  EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT trailing"), -1);
  EXPECT_EQ(ParseHttpDate(""), -1);
}

// Stricter than If-None-Match, because a wrong yes would join parts of two different files. A weak
// tag, a list and `*` all fail, and a date must equal the modification time to the second: one
// second later fails just as one earlier does.
TEST(StaticFilesIfRange, HoldsOnlyForTheSameFile) {
  const std::string tag = EntityTag(300, 5, "");
  const std::time_t modified = 784111777;
  struct Case {
    std::string ifRange;
    bool holds;
  };
  const Case cases[] = {
      {tag, true},
      {" " + tag + " ", true},
      {"W/" + tag, false},
      {"\"other\"", false},
      {EntityTag(300, 5, "br"), false},
      {tag + ", \"other\"", false},
      {"Sun, 06 Nov 1994 08:49:37 GMT", true},
      {"Sun, 06 Nov 1994 08:49:38 GMT", false},
      {"Sun, 06 Nov 1994 08:49:36 GMT", false},
      {"Sunday, 06-Nov-94 08:49:37 GMT", false},
      {"", false},
      {"*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IfRangeHolds(c.ifRange, tag, modified), c.holds) << c.ifRange;
  }
}

// The marker tells a header that is missing from one that is present but empty. Names are compared
// exactly, case included.
std::string HeaderOf(const StaticAnswer& answer, const std::string& name) {
  for (const auto& [key, value] : answer.headers) {
    if (key == name) return value;
  }
  return "<absent>";
}

TEST(StaticFilesAnswers, CacheVersionedNamesForAYearAndRevalidateTheRest) {
  // Nanoseconds since the epoch, multiplied in 64 bits because the product does not fit in 32. The
  // extra 250 ns do not show in Last-Modified, and a copy dated the same second still gets 304;
  // the tags are made from the whole value.
  const std::int64_t modified = std::int64_t{784111777} * 1000000000 + 250;
  const StaticVariant brotli{"/d/larivex.0123456789abcdef.wasm.br", "br", true};
  const StaticVariant plain{"/d/index.html", "", false};
  // Both tags share size and time and differ only in the coding, so "page, another tag" fails to
  // match on the coding alone.
  const std::string brotliTag = EntityTag(40, modified, "br");
  const std::string plainTag = EntityTag(40, modified, "");
  struct Case {
    const char* label;
    const char* path;
    const StaticVariant& variant;
    std::string ifNoneMatch;
    const char* ifModifiedSince;
    int status;
    const char* cacheControl;
  };
  const Case cases[] = {
      {"versioned", "/larivex.0123456789abcdef.wasm", brotli, "", "", 200,
       "public, max-age=31536000, immutable"},
      {"page", "/", plain, "", "", 200, "no-cache"},
      {"page, its tag", "/", plain, plainTag, "", 304, "no-cache"},
      {"page, another tag", "/", plain, brotliTag, "", 200, "no-cache"},
      {"versioned, its tag", "/larivex.0123456789abcdef.wasm", brotli, brotliTag, "", 304,
       "public, max-age=31536000, immutable"},
      // A tag of the gzip form never revalidates the brotli form.
      {"versioned, gzip tag", "/larivex.0123456789abcdef.wasm", brotli,
       EntityTag(40, modified, "gzip"), "", 200, "public, max-age=31536000, immutable"},
      {"page, same second", "/", plain, "", "Sun, 06 Nov 1994 08:49:37 GMT", 304, "no-cache"},
      {"page, a second before", "/", plain, "", "Sun, 06 Nov 1994 08:49:36 GMT", 200, "no-cache"},
      {"page, unreadable date", "/", plain, "", "yesterday", 200, "no-cache"},
      // The tag decides when both are sent.
      {"page, old tag, late date", "/", plain, "\"old\"", "Sun, 06 Nov 2094 08:49:37 GMT", 200,
       "no-cache"},
  };
  for (const Case& c : cases) {
    const StaticAnswer answer =
        AnswerFor(c.path, c.variant, 40, modified, c.ifNoneMatch, c.ifModifiedSince);
    // The headers are checked for the 304 cases too: a revalidated copy must get the same caching
    // headers, tag and coding as a full answer.
    EXPECT_EQ(answer.status, c.status) << c.label;
    EXPECT_EQ(HeaderOf(answer, "Cache-Control"), c.cacheControl) << c.label;
    EXPECT_EQ(HeaderOf(answer, "ETag"), c.variant.encoding.empty() ? plainTag : brotliTag)
        << c.label;
    EXPECT_EQ(HeaderOf(answer, "Last-Modified"), "Sun, 06 Nov 1994 08:49:37 GMT") << c.label;
    EXPECT_EQ(HeaderOf(answer, "Vary"), c.variant.hasCodings ? "Accept-Encoding" : "<absent>")
        << c.label;
    EXPECT_EQ(HeaderOf(answer, "Content-Encoding"),
              c.variant.encoding.empty() ? "<absent>" : c.variant.encoding)
        << c.label;
  }
}

// The same choices through `larivex play`, as a browser sees them: the stored bytes with their
// coding and length, ranges of the file itself, and 304 for a copy still current.
class StaticFilesServed : public StaticFilesFolder {
 protected:
  // Port 0 lets the system pick a free port, so runs side by side do not collide. Bind comes
  // before the thread starts, so the port is settled by the time Client() asks for it. If binding
  // fails, the assertion returns with no thread started.
  void SetUp() override {
    StaticFilesFolder::SetUp();
    server_ = std::make_unique<PlayServer>(folder_.string());
    ASSERT_TRUE(server_->Bind("127.0.0.1", 0)) << server_->error();
    listener_ = std::thread([this] { server_->Listen(); });
  }
  // Stop must come before join, since the thread stays inside Listen until then. The folder goes
  // last, when nothing serves from it any more. Both checks cover a set-up that ended early.
  void TearDown() override {
    if (server_) server_->Stop();
    if (listener_.joinable()) listener_.join();
    StaticFilesFolder::TearDown();
  }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", server_->port());
    // The stored bytes as they travel, not what a decoder makes of them.
    client.set_decompress(false);
    return client;
  }

  std::unique_ptr<PlayServer> server_;
  std::thread listener_;
};

TEST_F(StaticFilesServed, SendsTheChosenFormWithItsCodingAndLength) {
  struct Case {
    const char* acceptEncoding;
    const char* encoding;
    std::string body;
  };
  const Case cases[] = {
      {"gzip, deflate, br", "br", "brotli form"},
      {"gzip, deflate", "gzip", "gzip form, longer"},
      {"br;q=0, gzip;q=0", "", std::string(300, 'w')},
  };
  httplib::Client client = Client();
  for (const Case& c : cases) {
    auto res =
        client.Get("/larivex.0123456789abcdef.wasm", {{"Accept-Encoding", c.acceptEncoding}});
    ASSERT_TRUE(res) << c.acceptEncoding;
    EXPECT_EQ(res->status, 200) << c.acceptEncoding;
    EXPECT_EQ(res->body, c.body) << c.acceptEncoding;
    EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << c.acceptEncoding;
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(c.body.size()))
        << c.acceptEncoding;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/wasm") << c.acceptEncoding;
    EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding") << c.acceptEncoding;
    EXPECT_EQ(res->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    // Counted because get_header_value returns a single value, so a second Cache-Control line
    // would go unnoticed.
    EXPECT_EQ(res->get_header_value_count("Cache-Control"), 1u);
  }
}

TEST_F(StaticFilesServed, RangesAreOfTheFileItself) {
  httplib::Client client = Client();
  // The request accepts both codings, yet the range is cut from the plain file: the total is 300,
  // not the 11 bytes of the .br form, and no coding is named.
  auto res = client.Get("/larivex.0123456789abcdef.wasm",
                        {{"Accept-Encoding", "br, gzip"}, {"Range", "bytes=0-3"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 206);
  EXPECT_EQ(res->body, "wwww");
  EXPECT_EQ(res->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(res->get_header_value("Content-Range"), "bytes 0-3/300");
  auto video = client.Get("/video.mp4", {{"Accept-Encoding", "br"}, {"Range", "bytes=2-4"}});
  ASSERT_TRUE(video);
  EXPECT_EQ(video->status, 206);
  EXPECT_EQ(video->body, "234");
}

// A client resuming a download gets the rest only of the file it holds part of.
TEST_F(StaticFilesServed, ResumesARangeOnlyForTheSameFile) {
  httplib::Client client = Client();
  auto first = client.Get("/video.mp4");
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  const std::string lastModified = first->get_header_value("Last-Modified");
  ASSERT_FALSE(tag.empty());
  // Kept as a number so that the cases can ask with dates one second to either side. An unreadable
  // date would give -1 and make those cases meaningless, hence the assertion.
  const std::time_t modified = ParseHttpDate(lastModified);
  ASSERT_GE(modified, 0) << lastModified;
  struct Case {
    std::string range;  // empty: none
    std::string ifRange;
    int status;
  };
  // An If-Range that does not hold cancels the range, and the whole file comes with 200. This is
  // decided before the range is checked: byte 900 of a ten-byte file gives 416 with the right tag
  // but 200 with another.
  const Case cases[] = {
      {"bytes=2-4", tag, 206},
      {"bytes=2-4", lastModified, 206},
      {"bytes=2-4", "W/" + tag, 200},
      {"bytes=2-4", "\"other\"", 200},
      {"bytes=2-4", HttpDate(modified + 1), 200},
      {"bytes=2-4", HttpDate(modified - 1), 200},
      {"bytes=2-4", "yesterday", 200},
      {"bytes=900-", tag, 416},
      {"bytes=900-", "\"other\"", 200},
      {"", "\"other\"", 200},
  };
  for (const Case& c : cases) {
    httplib::Headers headers = {{"If-Range", c.ifRange}};
    if (!c.range.empty()) headers.emplace("Range", c.range);
    auto res = client.Get("/video.mp4", headers);
    ASSERT_TRUE(res) << c.range << " " << c.ifRange;
    EXPECT_EQ(res->status, c.status) << c.range << " " << c.ifRange;
    if (c.status == 200) {
      EXPECT_EQ(res->body, first->body) << c.range << " " << c.ifRange;
      EXPECT_EQ(res->get_header_value("Content-Range"), "") << c.range << " " << c.ifRange;
    }
  }
}

TEST_F(StaticFilesServed, AnswersNotModifiedToACurrentCopy) {
  httplib::Client client = Client();
  // index.html has no stored forms, so its tag does not depend on the accepted codings and the
  // later requests can leave the header out.
  auto first = client.Get("/", {{"Accept-Encoding", "br"}});
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  auto again = client.Get("/", {{"If-None-Match", tag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_EQ(again->body, "");
  EXPECT_EQ(again->get_header_value("ETag"), tag);
  auto since = client.Get("/", {{"If-Modified-Since", first->get_header_value("Last-Modified")}});
  ASSERT_TRUE(since);
  EXPECT_EQ(since->status, 304);

  // The file changes: its copy is no longer current.
  WriteFile(folder_ / "index.html", "<!doctype html><title>a new page</title>");
  // The new text is longer than the old one, so the size alone changes the tag, even if both
  // writes got the same file time.
  auto changed = client.Get("/", {{"If-None-Match", tag}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), tag);
}

}  // namespace
}  // namespace larivex
