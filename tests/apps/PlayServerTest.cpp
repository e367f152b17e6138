/*
 * Tests the web server over real loopback sockets, first in this process through PlayServer and
 * then as the spawned larivex program. The fixture binds port 0, so the system picks a free port,
 * and runs Listen on a second thread until Finish stops and joins it; cases with other limits go
 * through Restart. Most requests are raw bytes sent by RawExchange, because a client library may
 * tidy or refuse the malformed ones, and StatusOf or StatusesOf reads the answers. TempTree gives
 * each case its own folder on disk, with a secret beside the served part.
 */
#include "apps/larivex/PlayServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// POSIX leaves this declaration to the program. Program hands it to posix_spawn, so the child runs
// with the environment of the tests.
extern char** environ;

namespace larivex {
namespace {

namespace fs = std::filesystem;

// This text and the index page are searched for in refused answers: finding one shows that a file
// was sent in spite of the status.
const std::string kSecret = "secret outside the folder";
const std::string kIndex = "<!doctype html><title>Larivex</title>";

// The byte at offset i has the value i, so a slice tells where it was cut: offsets 65 to 67 read
// "ABC". The size of 256 is the total that the Content-Range values below count on.
std::string VideoBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// root/secret.txt lies outside the served folder root/dist; dist holds links that lead out.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "larivex-play-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so it needs the writable buffer, and it
    // creates a folder no other run is using. If it fails, root_ stays empty and the destructor
    // removes nothing.
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make " << pattern;
      return;
    }
    root_ = pattern;
    dist_ = root_ / "dist";
    fs::create_directories(dist_ / "sub");
    fs::create_directories(dist_ / "withindex");
    WriteFile(root_ / "secret.txt", kSecret);
    WriteFile(dist_ / "index.html", kIndex);
    WriteFile(dist_ / "sub" / "a.txt", "in sub");
    WriteFile(dist_ / "withindex" / "index.html", "inner index");
    WriteFile(dist_ / "video.mp4", VideoBytes());
    WriteFile(dist_ / "empty.txt", "");
    // The first link leads to root itself, the second to the secret, and the third stays inside
    // dist. Only the third may be served, so the server has to judge where a link ends and cannot
    // simply follow or refuse them all.
    fs::create_directory_symlink("..", dist_ / "link-out");
    fs::create_symlink(root_ / "secret.txt", dist_ / "secret-link.txt");
    fs::create_symlink("sub/a.txt", dist_ / "inner-link.txt");
  }
  ~TempTree() {
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do. remove_all deletes a link and not what it points to, so link-out does not lead it
    // back up into root.
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }
  const fs::path& dist() const { return dist_; }

 private:
  fs::path root_;
  fs::path dist_;
};

// Returns a blocking socket that the caller must close, or -1 when the connection is refused. Once
// the receive timeout runs out, recv fails instead of waiting on, and RawExchange then returns
// what it has so far.
int Connect(const char* host, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  // Only a guard against a hung server; no case waits this long when it works.
  timeval guard{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, host, &address.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends bytes exactly as given, then reads until the server closes. With halfClose the
// server sees the end of the stream, so it closes once it has answered what it was sent.
std::string RawExchange(int port, const std::string& bytes, bool halfClose = false) {
  const int fd = Connect("127.0.0.1", port);
  if (fd < 0) return "<no connection>";
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    // send may take only part of a long request, so the loop goes on from the first unsent byte. A
    // server that refuses a head may close before all of it is sent; MSG_NOSIGNAL turns that into
    // an error return instead of a signal that would end the test program, and the answer is still
    // read below.
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  if (halfClose) ::shutdown(fd, SHUT_WR);
  std::string reply;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, n);
  ::close(fd);
  return reply;
}

// The target goes out exactly as written, with its dot segments and escapes. "Connection: close"
// is needed because RawExchange reads until the server closes: without it the call would last
// until the idle limit.
std::string RawGet(int port, const std::string& target, const std::string& method = "GET") {
  return RawExchange(
      port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// "HTTP/1.1 " is 9 characters, so the code stands at 9 to 11 and a usable reply has at least 12.
// Anything else, "<no connection>" included, gives -1, which matches no expected status.
int StatusOf(const std::string& reply) {
  if (reply.compare(0, 9, "HTTP/1.1 ") != 0 || reply.size() < 12) return -1;
  return std::atoi(reply.substr(9, 3).c_str());
}

// The status of every answer in a reply, in order.
std::vector<int> StatusesOf(const std::string& reply) {
  std::vector<int> statuses;
  // The search does not parse bodies, so it also counts the prefix inside one; the bodies served
  // in these cases do not contain it.
  for (size_t at = reply.find("HTTP/1.1 "); at != std::string::npos;
       at = reply.find("HTTP/1.1 ", at + 1)) {
    statuses.push_back(StatusOf(reply.substr(at)));
  }
  return statuses;
}

// Raw bytes sent on one connection and the answers they should get, in order.
struct ExchangeCase {
  std::string bytes;
  // The length matters as much as the values: {400} also says that the request sent after the
  // refused one got no answer.
  std::vector<int> statuses;
};

// Each case gets its own tree and a server with default limits. tree_ is declared first and so
// destroyed last, after the server and its thread are gone.
class PlayServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(PlayServer::Limits{}); }
  void TearDown() override { Finish(); }
  // Bind comes before the thread starts, so port() is known and a client can connect at once, even
  // if Listen has not accepted anything yet. A failed ASSERT only leaves this method, with
  // listener_ not started, which is why Finish asks whether it can be joined.
  void Start(const PlayServer::Limits& limits) {
    server_ = std::make_unique<PlayServer>(tree_.dist().string());
    server_->SetLimits(limits);
    ASSERT_TRUE(server_->Bind("127.0.0.1", 0)) << server_->error();
    ASSERT_GT(server_->port(), 0);
    listener_ = std::thread([this] { server_->Listen(); });
  }
  // Stop has to come before join, because Listen returns only once it is stopped. Restart and
  // TearDown both call this, and a thread already joined is passed over. Destroying a thread that
  // is still joinable would end the whole test program.
  void Finish() {
    if (server_) server_->Stop();
    if (listener_.joinable()) listener_.join();
  }
  // The new server binds port 0 again and may get another number, so port() must be read anew and
  // a client made earlier is of no use.
  void Restart(const PlayServer::Limits& limits) {
    Finish();
    Start(limits);
  }
  int port() const { return server_->port(); }
  httplib::Client Client() const { return httplib::Client("127.0.0.1", port()); }

  TempTree tree_;
  std::unique_ptr<PlayServer> server_;
  std::thread listener_;
};

TEST_F(PlayServerTest, ServesFilesWithTheirTypes) {
  struct Case {
    const char* name;
    const char* type;
  };
  // "c.JPEG" shows that the case of an extension does not matter. A name with an unknown
  // extension, or with none, falls back to plain bytes.
  const Case cases[] = {
      {"page.html", "text/html; charset=utf-8"},
      {"game.js", "text/javascript; charset=utf-8"},
      {"worker.mjs", "text/javascript; charset=utf-8"},
      {"game.wasm", "application/wasm"},
      {"game.data", "application/octet-stream"},
      {"style.css", "text/css; charset=utf-8"},
      {"info.json", "application/json"},
      {"a.png", "image/png"},
      {"b.jpg", "image/jpeg"},
      {"c.JPEG", "image/jpeg"},
      {"d.svg", "image/svg+xml"},
      {"e.webp", "image/webp"},
      {"favicon.ico", "image/x-icon"},
      {"clip.mp4", "video/mp4"},
      {"clip.webm", "video/webm"},
      {"sound.ogg", "audio/ogg"},
      {"sound.mp3", "audio/mpeg"},
      {"sound.wav", "audio/wav"},
      {"notes.txt", "text/plain; charset=utf-8"},
      {"app.webmanifest", "application/manifest+json"},
      {"font.woff2", "font/woff2"},
      {"voice.m4a", "audio/mp4"},
      {"unknown.xyz", "application/octet-stream"},
      {"no-extension", "application/octet-stream"},
  };
  httplib::Client client = Client();
  for (const Case& c : cases) {
    // The files are written while the server runs, so it has to look at the disk for each request
    // and not at a list made at the start. The name inside the content shows that the right file
    // came back.
    const std::string content = std::string("content of ") + c.name;
    WriteFile(tree_.dist() / c.name, content);
    auto res = client.Get((std::string("/") + c.name).c_str());
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->status, 200) << c.name;
    EXPECT_EQ(res->body, content) << c.name;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.name;
    EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache") << c.name;
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff") << c.name;
  }
}

TEST_F(PlayServerTest, ServesTheRootIndexAndPlainPaths) {
  struct Case {
    const char* target;
    const char* body;
  };
  // A query does not take part in finding the file, "%69" is an escaped "i", and a folder asked
  // for with its slash gives its index page. An empty file is a 200 with an empty body, not a
  // missing one.
  const Case cases[] = {
      {"/", kIndex.c_str()},
      {"/index.html", kIndex.c_str()},
      {"/index.html?v=3", kIndex.c_str()},
      {"/%69ndex.html", kIndex.c_str()},
      {"/sub/a.txt", "in sub"},
      {"/inner-link.txt", "in sub"},
      {"/withindex/", "inner index"},
      {"/empty.txt", ""},
  };
  for (const Case& c : cases) {
    const std::string reply = RawGet(port(), c.target);
    EXPECT_EQ(StatusOf(reply), 200) << c.target << "\n" << reply;
    const size_t bodyStart = reply.find("\r\n\r\n");
    ASSERT_NE(bodyStart, std::string::npos) << c.target;
    EXPECT_EQ(reply.substr(bodyStart + 4), c.body) << c.target;
  }
}

// Every one of these, joined naively to the folder, would reach the secret or a file the
// server must not give out; "/./index.html" is refused too rather than normalised, as
// browsers never send dot segments.
TEST_F(PlayServerTest, RefusesPathsThatLeaveTheFolderOrAreMalformed) {
  // "%2e" is a dot, "%2f" a slash and "%5c" a backslash, so the check must come after decoding.
  // Decoding happens once: "%252e" becomes the plain text "%2e", and decoding it again would make
  // it a dot. "%zz" and "%4" are broken escapes, and "%00" would cut the name short in a C string.
  // The last row is simply missing, and the refused paths get the same 404.
  const char* targets[] = {
      "/../secret.txt",
      "/%2e%2e/secret.txt",
      "/%2E%2E%2Fsecret.txt",
      "/..%2fsecret.txt",
      "/sub/../../secret.txt",
      "/sub/%2e%2e/%2e%2e/secret.txt",
      "/link-out/secret.txt",
      "/secret-link.txt",
      "/./index.html",
      "/%2e/index.html",
      "/sub/.",
      "//etc/passwd",
      "/%2Fetc/passwd",
      "/%00",
      "/index.html%00.png",
      "/..%5c..%5csecret.txt",
      "/sub\\a.txt",
      "/%zz",
      "/index.html%4",
      "/%252e%252e/secret.txt",
      "/index.html/",
      "*",
      "/missing.html",
  };
  for (const char* target : targets) {
    const std::string reply = RawGet(port(), target);
    EXPECT_EQ(StatusOf(reply), 404) << target << "\n" << reply;
    EXPECT_EQ(reply.find(kSecret), std::string::npos) << target;
    EXPECT_EQ(reply.find(kIndex), std::string::npos) << target;
  }
}

// A target written as a whole address is served as the path it names, under the same checks;
// its host stands for Host.
TEST_F(PlayServerTest, ServesAbsoluteTargetsAsThePathTheyName) {
  struct Case {
    std::string bytes;
    int status;
    const char* body;  // nullptr: anything but the folder's files
  };
  const auto get = [](const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nConnection: close\r\n\r\n";
  };
  // With a Host field the ftp address is a 404, without one a 400: only an http address supplies
  // the host itself. A host that is empty, is only a port or carries a user name is refused as
  // malformed, and so are two Host fields, even though the target names a host.
  const Case cases[] = {
      {get("http://127.0.0.1/index.html"), 200, kIndex.c_str()},
      {get("HTTP://x:8080/sub/a.txt"), 200, "in sub"},
      {get("http://x"), 200, kIndex.c_str()},
      {get("http://x?v=3"), 200, kIndex.c_str()},
      {get("http://x/withindex/?v=3"), 200, "inner index"},
      {"GET http://x/sub/a.txt HTTP/1.1\r\nHost: y\r\nConnection: close\r\n\r\n", 200, "in sub"},
      {get("http://x/../secret.txt"), 404, nullptr},
      {get("http://x/../../etc/passwd"), 404, nullptr},
      {get("http://x/%2e%2e/secret.txt"), 404, nullptr},
      {get("http://x/sub/%2E%2E/%2e%2e/secret.txt"), 404, nullptr},
      {get("http://x/..%2fsecret.txt"), 404, nullptr},
      {get("http://x//etc/passwd"), 404, nullptr},
      {get("http://x/link-out/secret.txt"), 404, nullptr},
      {get("http://x/./index.html"), 404, nullptr},
      {get("http://x/.hidden"), 404, nullptr},
      {"GET ftp://x/index.html HTTP/1.1\r\nHost: x\r\n\r\n", 404, nullptr},
      {get("ftp://x/index.html"), 400, nullptr},
      {get("http:///index.html"), 400, nullptr},
      {get("http://:80/index.html"), 400, nullptr},
      {get("http://user@x/index.html"), 400, nullptr},
      {"GET http://x/index.html HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400, nullptr},
  };
  WriteFile(tree_.dist() / ".hidden", "hidden");
  for (const Case& c : cases) {
    // The half-close lets the server finish after its answer, which the ftp row with a Host field
    // needs, since it does not ask to close.
    const std::string reply = RawExchange(port(), c.bytes, true);
    EXPECT_EQ(StatusOf(reply), c.status) << c.bytes << "\n" << reply;
    const size_t bodyStart = reply.find("\r\n\r\n");
    ASSERT_NE(bodyStart, std::string::npos) << c.bytes;
    const std::string body = reply.substr(bodyStart + 4);
    if (c.body != nullptr) {
      EXPECT_EQ(body, c.body) << c.bytes;
    } else {
      // "root:" is how the password file of a Unix system usually begins, so it would show that
      // /etc/passwd was read. The body is searched besides the status, as an error status could
      // still carry a file.
      for (const std::string& kept : {kSecret, kIndex, std::string("hidden"), std::string("root:")})
        EXPECT_EQ(body.find(kept), std::string::npos) << c.bytes;
    }
  }
}

TEST_F(PlayServerTest, NeverListsAFolder) {
  // Without an index page "/sub" is not redirected to "/sub/" but gets the same 404. A listing
  // would name a.txt, so that name must not appear.
  for (const char* target : {"/sub/", "/sub", "/link-out/"}) {
    const std::string reply = RawGet(port(), target);
    EXPECT_EQ(StatusOf(reply), 404) << target << "\n" << reply;
    EXPECT_EQ(reply.find("a.txt"), std::string::npos) << target;
  }
  // A folder with an index page is reached at its address with the slash, so the page's
  // relative links resolve inside it.
  auto res = Client().Get("/withindex");
  ASSERT_TRUE(res);
  // httplib does not follow a redirect unless told to, so the 301 itself is seen here and not the
  // page behind it.
  EXPECT_EQ(res->status, 301);
  EXPECT_EQ(res->get_header_value("Location"), "/withindex/");
}

TEST_F(PlayServerTest, AllowsOnlyGetAndHead) {
  // HTTP requires a 405 to name the methods that are allowed, so the Allow field is checked along
  // with the status.
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT"}) {
    const std::string reply = RawGet(port(), "/index.html", method);
    EXPECT_EQ(StatusOf(reply), 405) << method << "\n" << reply;
    EXPECT_NE(reply.find("Allow: GET, HEAD\r\n"), std::string::npos) << method;
  }
  // A refused request's body is read, so the next request on the same connection is answered.
  httplib::Client client = Client();
  client.set_keep_alive(true);
  // If these 5000 bytes were left unread, the server would take them for the start of the next
  // request on the connection.
  auto posted = client.Post("/index.html", std::string(5000, 'x'), "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 405);
  auto next = client.Get("/sub/a.txt");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->status, 200);
  EXPECT_EQ(next->body, "in sub");
}

TEST_F(PlayServerTest, HeadGivesHeadersWithoutBody) {
  WriteFile(tree_.dist() / "game.wasm", std::string(3000, 'w'));
  // Content-Length tells what a GET would send, 3000 bytes, although nothing may follow the blank
  // line. A client on a kept connection would read any such bytes as the next answer.
  const std::string reply = RawGet(port(), "/game.wasm", "HEAD");
  EXPECT_EQ(StatusOf(reply), 200) << reply;
  EXPECT_NE(reply.find("Content-Type: application/wasm\r\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("Content-Length: 3000\r\n"), std::string::npos) << reply;
  EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), "");
  EXPECT_EQ(StatusOf(RawGet(port(), "/../secret.txt", "HEAD")), 404);
}

// Browsers fetch video in pieces, and some refuse to play one served without ranges. An unknown
// unit or a field that does not parse is ignored; every 416 says the file's size.
TEST_F(PlayServerTest, AnswersRangeRequests) {
  const std::string video = VideoBytes();
  struct Case {
    const char* target;
    const char* range;
    int status;
    std::string body;
    const char* contentRange;
  };
  // Both ends of a range are included: 2-5 is 4 bytes, and 200-300 is trimmed to 200-255, the last
  // 56. A number too long for 64 bits counts as very large, so as an end it is trimmed and as a
  // start it is a 416. Of several ranges none is served alone: the whole file comes if one could
  // be met, else a 416. A missing file is a 404 whatever its range.
  const Case cases[] = {
      {"/video.mp4", "bytes=0-1", 206, video.substr(0, 2), "bytes 0-1/256"},
      {"/video.mp4", "bytes=2-5", 206, video.substr(2, 4), "bytes 2-5/256"},
      {"/video.mp4", "bytes=250-", 206, video.substr(250), "bytes 250-255/256"},
      {"/video.mp4", "bytes=-3", 206, video.substr(253), "bytes 253-255/256"},
      {"/video.mp4", "bytes=200-300", 206, video.substr(200), "bytes 200-255/256"},
      {"/video.mp4", "bytes=-1000", 206, video, "bytes 0-255/256"},
      {"/video.mp4", "bytes=0-99999999999999999999999", 206, video, "bytes 0-255/256"},
      {"/video.mp4", "bytes=-99999999999999999999999", 206, video, "bytes 0-255/256"},
      {"/video.mp4", "BYTES=3-4", 206, video.substr(3, 2), "bytes 3-4/256"},
      {"/video.mp4", "bytes=255-255", 206, video.substr(255), "bytes 255-255/256"},
      {"/video.mp4", "items=0-1", 200, video, ""},
      {"/video.mp4", "bytes=oops", 200, video, ""},
      {"/video.mp4", "bytes=1-2-3", 200, video, ""},
      {"/video.mp4", "bytes=", 200, video, ""},
      {"/video.mp4", "bytes=5-1", 416, "416 Range Not Satisfiable\n", "bytes */256"},
      {"/video.mp4", "bytes=99999999999999999999999-", 416, "416 Range Not Satisfiable\n",
       "bytes */256"},
      {"/video.mp4", "bytes=300-400,500-", 416, "416 Range Not Satisfiable\n", "bytes */256"},
      {"/video.mp4", "bytes=256-", 416, "416 Range Not Satisfiable\n", "bytes */256"},
      {"/video.mp4", "bytes=900-1000", 416, "416 Range Not Satisfiable\n", "bytes */256"},
      {"/video.mp4", "bytes=-0", 416, "416 Range Not Satisfiable\n", "bytes */256"},
      {"/video.mp4", "bytes=0-0,5-6", 200, video, ""},
      {"/empty.txt", "bytes=0-", 416, "416 Range Not Satisfiable\n", "bytes */0"},
      {"/empty.txt", "bytes=-5", 200, "", ""},
      {"/missing.mp4", "bytes=900-1000", 404, "404 Not Found\n", ""},
      {"/missing.mp4", "bytes=3-5", 404, "404 Not Found\n", ""},
  };
  httplib::Client client = Client();
  for (const Case& c : cases) {
    const std::string label = std::string(c.target) + " " + c.range;
    auto res = client.Get(c.target, {{"Range", c.range}});
    ASSERT_TRUE(res) << label;
    EXPECT_EQ(res->status, c.status) << label;
    EXPECT_EQ(res->body, c.body) << label;
    // get_header_value gives an empty string for an absent field, so "" in a row means that no
    // Content-Range may be sent.
    EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange) << label;
  }
  auto whole = client.Get("/video.mp4");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");
  EXPECT_EQ(whole->get_header_value("Content-Type"), "video/mp4");
}

TEST_F(PlayServerTest, SurvivesMalformedRequests) {
  // The first row gives its length, 9, because it starts with a zero byte, at which a plain C
  // string would end. The last rows are an unfinished head, blank lines alone and a connection
  // that sends nothing.
  const std::string garbage[] = {
      std::string("\x00\x01\x02\xff\xfe\r\n\r\n", 9),
      "garbage\r\n\r\n",
      "GET / HTTP/9.9\r\n\r\n",
      "GET /index.html\r\n\r\n",
      "GET " + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
      "GET / HTTP/1.1\r\nX-Long: " + std::string(20000, 'b') + "\r\n\r\n",
      "GET / HTTP/1.1\r\nHost: x\r\nno colon here\r\n\r\n",
      "GET / HTTP/1.1\r\nRange: bytes=oops\r\n\r\n",
      "GET /video.mp4 HTTP/1.1\r\nRange: bytes=900-1000\r\n\r\n",
      "GET /video.mp4 HTTP/1.1\r\nRange: bytes=9-2\r\n\r\n",
      "GET / HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
      "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
      "POST / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\nshort",
      "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nnot a chunk\r\n",
      "GET / HTT",
      "\r\n\r\n\r\n",
      "",
  };
  for (const std::string& bytes : garbage) {
    // This reply is not looked at; the half-close only makes sure that the exchange ends, even for
    // a head that is never completed. What counts is the normal request after it: asking after
    // every input points to the one that broke the server.
    RawExchange(port(), bytes, true);
    const std::string reply = RawGet(port(), "/sub/a.txt");
    ASSERT_EQ(StatusOf(reply), 200) << "after sending " << bytes.substr(0, 60) << "\n" << reply;
  }
}

// Nothing the game needs starts with a dot; a link that leads to one is refused too.
TEST_F(PlayServerTest, NeverServesDotfiles) {
  fs::create_directories(tree_.dist() / ".git");
  fs::create_directories(tree_.dist() / "sub" / ".cache");
  WriteFile(tree_.dist() / ".hidden", "hidden");
  WriteFile(tree_.dist() / ".git" / "config", "hidden");
  WriteFile(tree_.dist() / "sub" / ".cache" / "a.txt", "hidden");
  fs::create_symlink(".hidden", tree_.dist() / "plain-link.txt");
  // The dot is tried at the front, behind an escape, as a folder on the way and in front of a
  // query, so looking only at the first or last part of the raw target would miss some rows.
  for (const char* target : {"/.hidden", "/%2ehidden", "/.git/config", "/.git/",
                             "/sub/.cache/a.txt", "/plain-link.txt", "/.hidden?x=1"}) {
    const std::string reply = RawGet(port(), target);
    EXPECT_EQ(StatusOf(reply), 404) << target << "\n" << reply;
    EXPECT_EQ(reply.find("hidden"), std::string::npos) << target;
  }
  // The neighbour of .cache is still served, so the refusals above do not come from a server that
  // refuses everything.
  EXPECT_EQ(StatusOf(RawGet(port(), "/sub/a.txt")), 200);
}

// Each refused head gets its own status and ends the connection.
TEST_F(PlayServerTest, RefusesBadHeadsWithTheirStatus) {
  std::string manyFields = "GET / HTTP/1.1\r\nHost: x\r\n";
  // Each filler field is 4012 bytes, too small to be refused alone; 52 of them take the head past
  // 204800 bytes. The X-Long row below reaches the same status with one field of 40000.
  while (manyFields.size() < 200 * 1024)
    manyFields += "X-Filler: " + std::string(4000, 'f') + "\r\n";
  manyFields += "\r\n";
  struct Case {
    std::string bytes;
    int status;
  };
  // A space before the colon and a folded line are refused as malformed instead of being guessed
  // at. A request line that is too long has its own status, 414, apart from 431 for the fields.
  // The 413 comes from the declared length alone, as only "short" is ever sent.
  const Case cases[] = {
      {"GET / HTTP/9.9\r\n\r\n", 505},
      {"GET /index.html\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost: x\r\nno colon here\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nX-A: 1\r\n folded\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
      {"GET " + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
      {"GET / HTTP/1.1\r\nX-Long: " + std::string(40000, 'b') + "\r\n\r\n", 431},
      {manyFields, 431},
      {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\nshort", 413},
      {"POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 405},
  };
  for (const Case& c : cases) {
    const std::string reply = RawExchange(port(), c.bytes, true);
    EXPECT_EQ(StatusOf(reply), c.status) << c.bytes.substr(0, 60) << "\n" << reply;
    // After a refused head the server cannot be sure where the next request would start, so it has
    // to say that it closes.
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.bytes.substr(0, 60);
  }
  // A head just under the limit is still served.
  const std::string large =
      "GET /sub/a.txt HTTP/1.1\r\nHost: x\r\nX-Large: " + std::string(30000, 'c') + "\r\n\r\n";
  // A field of 30000 bytes passes where one of 40000 is refused, so the limit lies between the
  // two.
  EXPECT_EQ(StatusOf(RawExchange(port(), large, true)), 200);
}

// Requests sent together are answered together, in order; the last asks to close.
TEST_F(PlayServerTest, AnswersPipelinedRequestsInOrder) {
  const std::string reply =
      RawExchange(port(),
                  "GET /sub/a.txt HTTP/1.1\r\nHost: x\r\n\r\n"
                  "HEAD /index.html HTTP/1.1\r\nHost: x\r\n\r\n"
                  "POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody"
                  "GET /video.mp4 HTTP/1.1\r\nHost: x\r\nRange: bytes=65-67\r\n\r\n"
                  "GET /missing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  // The third answer shows that a refused POST has its 4 body bytes skipped; otherwise "body"
  // would spoil the request after it. The 404 comes last because that request is the one that
  // closes.
  EXPECT_EQ(StatusesOf(reply), (std::vector<int>{200, 200, 405, 206, 404})) << reply;
  EXPECT_NE(reply.find("\r\n\r\nin sub"), std::string::npos) << reply;
  EXPECT_NE(reply.find("\r\n\r\nABC"), std::string::npos) << reply;
  // Of the five requests only the HEAD could bring the index page, so its text anywhere in the
  // reply is a body that HEAD must not send.
  EXPECT_EQ(reply.find(kIndex), std::string::npos) << "HEAD sent a body\n" << reply;
}

// A second request follows each head; it is answered only when the first body's end is sure.
TEST_F(PlayServerTest, RefusesABodyWhoseLengthIsInDoubt) {
  const std::string smuggled = "GET /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  const std::string get = "GET /sub/a.txt HTTP/1.1\r\nHost: x\r\n";
  // With a length of 0 the following bytes are a request, with 62 they would be taken as a body,
  // so fields that disagree leave no sure reading and get 400. Equal values count as one, whether
  // repeated as fields or in a list: 4 and 4 skip "body" and the next request is answered. "4" and
  // "04" are refused although the numbers are equal, and so is a list with an empty item.
  const ExchangeCase cases[] = {
      {get + "Content-Length: 0\r\nContent-Length: 62\r\n\r\n" + smuggled, {400}},
      {get + "Content-Length: 62\r\nContent-Length: 0\r\n\r\n" + smuggled, {400}},
      {get + "Content-Length: 0, 62\r\n\r\n" + smuggled, {400}},
      {get + "Content-Length: 0,\r\n\r\n" + smuggled, {400}},
      {get + "Content-Length: 4\r\ncontent-length: 04\r\n\r\nbody" + smuggled, {400}},
      {get + "Content-Length: 4\r\nContent-Length: 4\r\n\r\nbody" + smuggled, {200, 200}},
      {get + "Content-Length: 4 , 4\r\n\r\nbody" + smuggled, {200, 200}},
      {get + "Content-Length: 0\r\n\r\n" + smuggled, {200, 200}},
  };
  for (const ExchangeCase& c : cases) {
    const std::string reply = RawExchange(port(), c.bytes, true);
    EXPECT_EQ(StatusesOf(reply), c.statuses) << c.bytes << "\n" << reply;
    // The index page can come only from the second request, so it must be there exactly when two
    // answers are expected.
    EXPECT_EQ(reply.find(kIndex) != std::string::npos, c.statuses.size() == 2) << reply;
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.bytes;
  }
}

// The second request shows whether the connection stayed open after the first answer.
TEST_F(PlayServerTest, AsksHttp11ForExactlyOneHost) {
  const std::string next = "GET /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  // Two equal Host fields are still two, and "x, y" is not one host, but an empty value counts as
  // one field. HTTP/1.0 may leave Host out yet may not repeat it; its last row needs keep-alive,
  // or the connection would close before the second request.
  const ExchangeCase cases[] = {
      {"GET /sub/a.txt HTTP/1.1\r\n\r\n" + next, {400}},
      {"GET /sub/a.txt HTTP/1.1\r\nHost: x\r\nHost: x\r\n\r\n" + next, {400}},
      {"GET /sub/a.txt HTTP/1.1\r\nHost: x\r\nhost: y\r\n\r\n" + next, {400}},
      {"GET /sub/a.txt HTTP/1.1\r\nHost: x, y\r\n\r\n" + next, {400}},
      {"GET /sub/a.txt HTTP/1.0\r\nHost: x\r\nHost: y\r\n\r\n", {400}},
      {"GET /sub/a.txt HTTP/1.1\r\nHost: x\r\n\r\n" + next, {200, 200}},
      {"GET /sub/a.txt HTTP/1.1\r\nHost:\r\n\r\n" + next, {200, 200}},
      {"GET /sub/a.txt HTTP/1.0\r\nConnection: keep-alive\r\n\r\n" + next, {200, 200}},
  };
  for (const ExchangeCase& c : cases) {
    const std::string reply = RawExchange(port(), c.bytes, true);
    EXPECT_EQ(StatusesOf(reply), c.statuses) << c.bytes << "\n" << reply;
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.bytes;
  }
}

// No body is ever needed, so a client that waits to be asked for one gets its answer at once;
// a short head deadline makes a server that waits answer 408 instead. HTTP/1.0 knows no 100, so
// its body is waited for. Each exchange ends on a
// closing answer, so none waits on a connection kept open.
TEST_F(PlayServerTest, AnswersAnExpectationAtOnce) {
  PlayServer::Limits limits;
  // One second is ample for an answer given at once, and it keeps the 408 row short, where only 4
  // of 10 body bytes ever come.
  limits.headMilliseconds = 1000;
  Restart(limits);
  const std::string next = "GET /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  const auto request = [](const std::string& start, const std::string& fields) {
    return start + " HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n";
  };
  // In the first row 4 of 10 promised bytes arrive and the answer comes anyway, after which the
  // connection closes, because the rest of the body may or may not follow. When the whole body is
  // there, or none was announced, the next request is answered too. An empty list item is ignored,
  // but any expectation other than 100-continue gives 417, even beside a valid one.
  const ExchangeCase cases[] = {
      {request("GET /sub/a.txt", "Expect: 100-continue\r\nContent-Length: 10\r\n") + "part", {200}},
      {request("POST /sub/a.txt", "Expect: 100-continue\r\nContent-Length: 10\r\n"), {405}},
      {request("GET /sub/a.txt", "Expect: 100-Continue\r\nContent-Length: 4\r\n") + "body" + next,
       {200, 200}},
      {request("GET /sub/a.txt", "Expect: 100-continue\r\n") + next, {200, 200}},
      {request("GET /sub/a.txt", "Expect: , 100-continue\r\n") + next, {200, 200}},
      {request("GET /sub/a.txt", "Expect: 200-ok\r\n") + next, {417}},
      {request("GET /sub/a.txt", "Expect: 100-continue, 200-ok\r\n") + next, {417}},
      {request("GET /sub/a.txt", "Expect: 100-continue\r\nExpect: x\r\n") + next, {417}},
      {request("HEAD /sub/a.txt", "Expect: 100-continued\r\n") + next, {417}},
      {"GET /sub/a.txt HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\nbody", {200}},
      {"GET /sub/a.txt HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\npart", {408}},
      {"GET /sub/a.txt HTTP/1.0\r\nExpect: 200-ok\r\n\r\n", {417}},
  };
  for (const ExchangeCase& c : cases) {
    // No half-close here: the server must answer without seeing the end of the stream, or a server
    // that waits for the body would pass as well.
    const std::string reply = RawExchange(port(), c.bytes);
    EXPECT_EQ(StatusesOf(reply), c.statuses) << c.bytes << "\n" << reply;
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.bytes;
    // Only the HEAD request starts with "H", and its 417 must come without a body.
    if (c.statuses.front() == 417) {
      EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4),
                c.bytes.front() == 'H' ? "" : "417 Expectation Failed\n")
          << c.bytes;
    }
  }
}

// HTTP/1.0 closes unless asked to stay; a connection ends after its quota of requests.
TEST_F(PlayServerTest, KeepsConnectionsAliveWithinLimits) {
  PlayServer::Limits limits;
  limits.requestsPerConnection = 2;
  Restart(limits);
  // Nothing in the request asks to close and the stream stays open on this side, so the call
  // returns only because the server closes by itself.
  const std::string oneZero = RawExchange(port(), "GET /sub/a.txt HTTP/1.0\r\n\r\n");
  EXPECT_EQ(StatusOf(oneZero), 200);
  EXPECT_NE(oneZero.find("Connection: close\r\n"), std::string::npos) << oneZero;
  const std::string request = "GET /sub/a.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  // With a quota of 2 the first answer keeps the connection, the second announces the close, and
  // the third request gets nothing.
  const std::string reply = RawExchange(port(), request + request + request);
  // The first status line is at 0, so starting at 1 finds the second.
  const size_t second = reply.find("HTTP/1.1 ", 1);
  ASSERT_NE(second, std::string::npos) << reply;
  EXPECT_EQ(reply.substr(0, second).find("Connection: close"), std::string::npos) << reply;
  EXPECT_NE(reply.substr(second).find("Connection: close\r\n"), std::string::npos) << reply;
  EXPECT_EQ(reply.find("HTTP/1.1 ", second + 1), std::string::npos) << "a third answer\n" << reply;

  // A kept-alive connection that asks nothing more is closed once idle too long.
  limits.idleMilliseconds = 200;
  Restart(limits);
  // A plain socket is used instead of RawExchange, whose guard of 30 seconds could hide a server
  // that closes much too late.
  const int fd = Connect("127.0.0.1", port());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(request.size()));
  std::string kept;
  char buffer[4096];
  const auto start = std::chrono::steady_clock::now();
  pollfd readable{fd, POLLIN, 0};
  ssize_t n = 0;
  // Each wait lasts at most 3 seconds. An orderly close leaves n at 0, while a wait that runs out
  // leaves it at the size of the last piece read, so the check on n below tells the two apart.
  while (::poll(&readable, 1, 3000) == 1 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    kept.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  EXPECT_EQ(StatusOf(kept), 200) << kept;
  EXPECT_EQ(n, 0) << "the idle connection was not closed";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Sends a request head one byte at a time, never finishing it, on many connections at once.
class SlowClients {
 public:
  // A connection that fails is left out of the list, so callers compare size() with the count they
  // asked for before relying on it.
  SlowClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = Connect("127.0.0.1", port);
      if (fd >= 0) fds_.push_back(fd);
    }
  }
  ~SlowClients() {
    for (int fd : fds_) ::close(fd);
  }
  size_t size() const { return fds_.size(); }
  // One more byte on every connection; how many the server has closed so far.
  int Trickle() {
    static const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    int closed = 0;
    for (int fd : fds_) {
      // Once the text is used up, every further byte is a "z" in the value of X-Slow, so the head
      // stays well formed but never ends. All connections share sent_ and are at the same place.
      const char byte = sent_ < head.size() ? head[sent_] : 'z';
      pollfd readable{fd, POLLIN, 0};
      // An unfinished head earns no normal answer, so anything to read is a refusal or the close.
      // A closed connection stays in the list and is counted again on each call, which makes the
      // result a total and not the number of new closes.
      if (::poll(&readable, 1, 0) > 0 || ::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) ++closed;
    }
    ++sent_;
    return closed;
  }

 private:
  std::vector<int> fds_;
  size_t sent_ = 0;
};

// More slow clients than any worker pool this machine would have: a normal request is still
// answered while they all hold their connections open, and the head deadline then ends them.
TEST_F(PlayServerTest, SlowClientsDoNotHoldOffOthers) {
  PlayServer::Limits limits;
  // The deadline lies far beyond the three rounds, so no slow client may be dropped in this half.
  // With loops at 1 there is no second loop to take the normal request if the slow ones block the
  // first.
  limits.headMilliseconds = 30000;
  limits.loops = 1;
  Restart(limits);
  SlowClients slow(port(), 100);
  ASSERT_EQ(slow.size(), 100u);
  slow.Trickle();
  for (int round = 0; round < 3; ++round) {
    std::string reply;
    std::atomic<bool> answered{false};
    // The request runs on its own thread so that this one can keep trickling. Both use answered
    // while running, so it is atomic; reply is read only after the join.
    std::thread normal([&] {
      reply = RawGet(port(), "/sub/a.txt");
      answered = true;
    });
    // The slow clients keep on until the normal request is answered, within the guard.
    for (int i = 0; i < 300 && !answered; ++i) {
      ::usleep(10000);
      // One byte goes out every 100 milliseconds, and 300 steps of 10 bound the wait to about 3
      // seconds.
      if (i % 10 == 0) {
        EXPECT_EQ(slow.Trickle(), 0) << "slow clients closed too early";
      }
    }
    EXPECT_TRUE(answered) << "a normal request waited behind slow clients";
    normal.join();
    EXPECT_EQ(StatusOf(reply), 200) << reply;
  }

  // Bytes now come about every 10 milliseconds, far inside the 300 allowed. A deadline that
  // started again with each byte would not run out, so it has to count for the whole head.
  limits.headMilliseconds = 300;
  Restart(limits);
  SlowClients doomed(port(), 20);
  ASSERT_EQ(doomed.size(), 20u);
  int closed = 0;
  for (int i = 0; i < 300 && closed < 20; ++i) {
    ::usleep(10000);
    closed = doomed.Trickle();
  }
  EXPECT_EQ(closed, 20) << "the server kept slow heads past their deadline";
}

// A full server makes room for a new client by dropping the client that has waited longest.
TEST_F(PlayServerTest, MakesRoomWhenFull) {
  PlayServer::Limits limits;
  // The oldest client and the three younger ones fill the four places, so the normal request below
  // is the fifth and needs one of them freed.
  limits.maxConnections = 4;
  limits.loops = 1;
  Restart(limits);
  SlowClients oldest(port(), 1);
  ASSERT_EQ(oldest.size(), 1u);
  // The byte and the pause after it let the server take in this client before the others arrive,
  // so that their ages differ.
  oldest.Trickle();
  ::usleep(20000);
  SlowClients younger(port(), 3);
  ASSERT_EQ(younger.size(), 3u);
  younger.Trickle();
  ::usleep(20000);
  EXPECT_EQ(StatusOf(RawGet(port(), "/sub/a.txt")), 200);
  ::usleep(20000);
  EXPECT_EQ(oldest.Trickle(), 1) << "the oldest waiting client is the one dropped";
  // Exactly one client gives way: the younger three are still open after the normal request has
  // been served.
  EXPECT_EQ(younger.Trickle(), 0);
}

TEST(PlayServerBind, RefusesAFolderWithoutAWebBuild) {
  TempTree tree;
  fs::remove(tree.dist() / "index.html");
  // The first folder exists and still holds other files but has lost its index page; the second
  // does not exist. Both get the same advice, and already at Bind, before anything could be
  // served.
  for (const fs::path& folder : {tree.dist(), tree.root() / "missing"}) {
    PlayServer server(folder.string());
    EXPECT_FALSE(server.Bind("127.0.0.1", 0)) << folder;
    EXPECT_NE(server.error().find("build the web game first: make play"), std::string::npos)
        << server.error();
  }
}

TEST(PlayServerBind, RefusesAPortInUse) {
  TempTree tree;
  PlayServer first(tree.dist().string());
  ASSERT_TRUE(first.Bind("127.0.0.1", 0)) << first.error();
  // Bind alone takes the port: the first server is not listening through Listen here, and the
  // second is refused all the same.
  PlayServer second(tree.dist().string());
  EXPECT_FALSE(second.Bind("127.0.0.1", first.port()));
  EXPECT_NE(second.error().find("in use"), std::string::npos) << second.error();
}

// A class opening the page at once: connections wait in the kernel's queue until accepted,
// rather than being dropped and retried by the clients seconds later.
TEST(PlayServerBind, QueuesABurstOfConnectionsBeforeAcceptingThem) {
  TempTree tree;
  PlayServer server(tree.dist().string());
  ASSERT_TRUE(server.Bind("127.0.0.1", 0)) << server.error();
  // Not listening yet: nothing is accepted, so every connection must fit in the queue.
  std::vector<int> fds;
  for (int i = 0; i < 100; ++i) {
    // Non-blocking sockets let connect return at once, so all 100 handshakes are under way
    // together; their outcome is collected in the loop below.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fds.push_back(fd);
  }
  int connected = 0;
  // A dropped handshake is retried only after a second; a queued one completes at once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
  for (int fd : fds) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd writable{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    // A socket turns writable when its connection attempt is over, whether it worked or failed,
    // and SO_ERROR tells which. All sockets share one deadline, so each waits only for what is
    // left of it. The time is kept from going below 0, because a negative timeout makes poll wait
    // without end.
    if (::poll(&writable, 1, std::max<int>(0, static_cast<int>(left.count()))) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
      ++connected;
    }
    ::close(fd);
  }
  EXPECT_EQ(connected, 100);
}

// ---- the program itself ----

// The larivex program run with its output read through pipes. One still running when the
// case ends, or past the read guard, is killed, so a server that should have stopped fails
// the case instead of hanging it.
class Program {
 public:
  // If the pipes or the spawn fail, pid_ stays or becomes -1 and started() is false; the cases
  // check that before reading.
  explicit Program(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write ends as its standard output and error and closes its copies of the
    // read ends, which only the test reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> all = {LARIVEX_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so that list must not change before the spawn.
    // The null pointer marks the end of the arguments.
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, LARIVEX_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends had to be closed first: a pipe reports its end only when no writer
    // is left, so a read to the end would otherwise run into the guard after the child has exited.
    out_ = out[0];
    err_ = err[0];
  }
  ~Program() {
    // Finish sets pid_ to -1, so a program already waited for is not signalled again. One that is
    // killed here is also waited for, so it does not stay behind as a finished but uncollected
    // process.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Finish();
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }
  // A copy would close the same pipes and kill the same process a second time.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }

  // One line of standard output, or what came before it ended.
  std::string ReadLine() {
    std::string line;
    char c;
    // Reading byte by byte takes nothing beyond the line, so RestOfOutput still finds all that was
    // printed after it.
    while (Readable(out_) && ::read(out_, &c, 1) == 1) {
      line += c;
      if (c == '\n') break;
    }
    return line;
  }
  // Both of these return only when the program has closed the stream, normally by ending. Call
  // them after a signal, or for a program that stops by itself; a serving one would be killed by
  // the guard.
  std::string RestOfOutput() { return ReadToEnd(out_); }
  std::string Errors() { return ReadToEnd(err_); }

  // The exit code, or 128 plus the signal that ended it.
  int Finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Forgetting the id matters, because the system may give it to another process once this one
    // has been waited for.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  bool Readable(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    // Only a guard; a working program answers at once.
    if (::poll(&waiting, 1, 30000) > 0) return true;
    // Killing the program also ends its output, so later reads finish at once. Finish then gives
    // 128 + 9 = 137, which is none of the expected exit codes.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    return false;
  }
  std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while (Readable(fd) && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

int PortFromLine(const std::string& line) {
  std::smatch match;
  // The whole line has to match, its line feed included, so a line cut short or another address
  // gives -1. The number in brackets is the port the system picked.
  static const std::regex pattern("Larivex: http://127\\.0\\.0\\.1:([0-9]+)/\n");
  if (!std::regex_match(line, match, pattern)) return -1;
  return std::stoi(match[1]);
}

TEST(PlayServerProgram, PrintsOneAddressServesAndStopsCleanlyOnSignal) {
  TempTree tree;
  for (int signal : {SIGTERM, SIGINT}) {
    Program program({"play", "--dir", tree.dist().string(), "--port", "0"});
    ASSERT_TRUE(program.started());
    // With port 0 the printed line is the only way to learn the number. Reading it also waits for
    // the program to start, so no pause is needed before the request.
    const std::string line = program.ReadLine();
    const int port = PortFromLine(line);
    ASSERT_GT(port, 0) << "printed: " << line;
    EXPECT_EQ(StatusOf(RawGet(port, "/")), 200);
    program.Signal(signal);
    // The output ends only when the program does, so this also waits for the signal to take
    // effect, and Finish below just collects the exit code.
    EXPECT_EQ(program.RestOfOutput(), "") << "nothing more after the address line";
    EXPECT_EQ(program.Errors(), "");
    EXPECT_EQ(program.Finish(), 0) << "signal " << signal;
  }
}

// 127.0.0.2 is loopback too, but reaches only a server listening on every address.
TEST(PlayServerProgram, ListensOnLoopbackUnlessAskedForTheNetwork) {
  TempTree tree;
  for (bool lan : {false, true}) {
    std::vector<std::string> args = {"play", "--dir", tree.dist().string(), "--port", "0"};
    if (lan) args.push_back("--lan");
    Program program(args);
    ASSERT_TRUE(program.started());
    const int port = PortFromLine(program.ReadLine());
    ASSERT_GT(port, 0);
    const int fd = Connect("127.0.0.2", port);
    // Connect gives -1 when nothing listens at that address, so a descriptor must come back
    // exactly when --lan was given.
    EXPECT_EQ(fd >= 0, lan) << (lan ? "--lan" : "default");
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(StatusOf(RawGet(port, "/")), 200);
    program.Signal(SIGTERM);
    const std::string rest = program.RestOfOutput();
    if (!lan) {
      EXPECT_EQ(rest, "");
    }
    const std::regex lanLine(
        "Larivex: http://[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+:" + std::to_string(port) + "/");
    size_t start = 0;
    // With --lan, each line after the first must be an address with the same port. How many there
    // are depends on the machine's networks, so none at all is accepted too: rest is then empty
    // and the loop does not run.
    while (start < rest.size()) {
      const size_t end = rest.find('\n', start);
      ASSERT_NE(end, std::string::npos) << rest;
      EXPECT_TRUE(std::regex_match(rest.substr(start, end - start), lanLine)) << rest;
      start = end + 1;
    }
    EXPECT_EQ(program.Finish(), 0);
  }
}

TEST(PlayServerProgram, FailsClearlyWhenItCannotServe) {
  TempTree tree;
  PlayServer busy(tree.dist().string());
  // This server only holds the port, so that the program finds it in use; it is not asked for
  // anything.
  ASSERT_TRUE(busy.Bind("127.0.0.1", 0)) << busy.error();
  const std::string busyPort = std::to_string(busy.port());
  const std::string dist = tree.dist().string();
  const std::string missing = (tree.root() / "missing").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // The exit code tells two kinds of failure apart: 1 when the command was understood but cannot
  // be served, 2 when the command line itself is wrong. 65536 is one above the highest port, and
  // "80x" shows that the whole value has to be a number.
  const Case cases[] = {
      {{"play", "--dir", missing}, 1, "build the web game first: make play"},
      {{"play", "--dir", (tree.dist() / "sub").string()}, 1, "build the web game first: make play"},
      {{"play", "--dir", dist, "--port", busyPort}, 1, "in use"},
      {{"play", "--dir", dist, "--port", "65536"}, 2, "--port needs a number"},
      {{"play", "--dir", dist, "--port", "-1"}, 2, "--port needs a number"},
      {{"play", "--dir", dist, "--port", "80x"}, 2, "--port needs a number"},
      {{"play", "--dir"}, 2, "--dir needs a value"},
      {{"play", "--verbose"}, 2, "unknown option '--verbose'"},
  };
  for (const Case& c : cases) {
    Program program(c.args);
    ASSERT_TRUE(program.started());
    // No address may be printed before a failure, or a player would open a page that nobody
    // serves. Reading to the end also waits for the program to stop.
    EXPECT_EQ(program.RestOfOutput().find("Larivex: http"), std::string::npos);
    const std::string errors = program.Errors();
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(program.Finish(), c.exitCode) << errors;
  }
}

// Asking a subcommand for help is no mistake: the usage goes to standard output, nothing
// is served or run, and the program ends well.
TEST(PlayServerProgram, HelpOfEachCommandPrintsTheUsage) {
  // Help is honoured after another option as well, and the commands sim, new and check print the
  // same usage, with the play line in it.
  const std::vector<std::vector<std::string>> asks = {
      {"--help"},        {"play", "--help"}, {"play", "-h"},      {"play", "--lan", "--help"},
      {"sim", "--help"}, {"new", "--help"},  {"check", "--help"},
  };
  for (const std::vector<std::string>& args : asks) {
    Program program(args);
    ASSERT_TRUE(program.started());
    const std::string output = program.RestOfOutput();
    const std::string errors = program.Errors();
    EXPECT_NE(output.find("larivex play [--dir DIR] [--port N] [--lan]"), std::string::npos)
        << args.back() << ": " << output;
    EXPECT_EQ(output.find("Larivex: http"), std::string::npos) << output;
    EXPECT_EQ(errors, "") << errors;
    EXPECT_EQ(program.Finish(), 0) << errors;
  }
}

}  // namespace
}  // namespace larivex
