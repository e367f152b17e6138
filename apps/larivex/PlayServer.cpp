#include "apps/larivex/PlayServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "apps/larivex/HttpRequest.h"
#include "apps/larivex/StaticFiles.h"
#include "platform/assets/Files.h"

namespace larivex {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A closed connection's last bytes are read and dropped this long, so a client still sending
// (a refused body, a flood of header lines) reads our answer instead of a reset.
constexpr milliseconds kLingerTime{2000};
// How often deadlines are looked at; a deadline is kept to within this.
constexpr milliseconds kSweepInterval{100};
constexpr size_t kReadChunkBytes = 16 * 1024;

struct MimeEntry {
  const char* extension;
  const char* type;
};

constexpr MimeEntry kMimeTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"data", "application/octet-stream"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"svg", "image/svg+xml"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"ogg", "audio/ogg"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"txt", "text/plain; charset=utf-8"},
    {"webmanifest", "application/manifest+json"},
    {"woff2", "font/woff2"},
    {"m4a", "audio/mp4"},
};

const char* MimeType(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const MimeEntry& entry : kMimeTypes) {
      if (extension == entry.extension) return entry.type;
    }
  }
  return "application/octet-stream";
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string RealPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return {};
  std::string result(resolved);
  std::free(resolved);
  return result;
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

// The real path of an existing regular file inside the folder, or empty.
std::string RealFileInside(const std::string& path, const std::string& realFolder) {
  const std::string real = RealPath(path);
  if (real.empty() || !IsInside(real, realFolder) || !IsFile(real)) return {};
  return real;
}

const char* ReasonText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 431:
      return "Request Header Fields Too Large";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Error";
  }
}

// One answer: a head, then either a short text or a part of an open file.
struct Response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> fields;
  std::string body;
  int file = -1;
  uint64_t fileOffset = 0;
  uint64_t fileCount = 0;
};

Response ErrorResponse(int status) {
  Response response;
  response.status = status;
  response.body = std::to_string(status) + " " + ReasonText(status) + "\n";
  response.fields.emplace_back("Content-Type", "text/plain; charset=utf-8");
  if (status == 405) response.fields.emplace_back("Allow", "GET, HEAD");
  return response;
}

// Non-blocking so a file swapped for a FIFO after the checks cannot hang a loop; sendfile
// reads a regular file regardless.
// The stored form (brotli, gzip or the file itself) is the one the request accepts best; a
// revisit that still holds it gets 304 without a body.
Response SendFile(const std::string& real, const http::RequestHead& head) {
  const auto header = [&head](std::string_view name) {
    const std::string* value = head.Find(name);
    return value != nullptr ? std::string_view(*value) : std::string_view();
  };
  const StaticVariant variant =
      ChooseVariant(real, header("Accept-Encoding"), head.Find("Range") != nullptr);
  const int fd = ::open(variant.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return ErrorResponse(404);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return ErrorResponse(404);
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  const std::int64_t modified =
      info.st_mtim.tv_sec * std::int64_t{1000000000} + info.st_mtim.tv_nsec;
  const StaticAnswer answer = AnswerFor(real, variant, size, modified, header("If-None-Match"),
                                        header("If-Modified-Since"));
  Response response;
  response.fields = answer.headers;
  if (answer.status == 304) {
    ::close(fd);
    response.status = 304;
    return response;
  }
  uint64_t first = 0;
  uint64_t count = size;
  const std::string* range = head.Find("Range");
  // A client resuming a file it holds a part of asks for the rest only if the file is the same.
  if (const std::string* ifRange = head.Find("If-Range");
      range != nullptr && ifRange != nullptr &&
      !IfRangeHolds(*ifRange, EntityTag(size, modified, variant.encoding), info.st_mtim.tv_sec)) {
    range = nullptr;
  }
  if (range != nullptr) {
    switch (http::ParseRange(*range, size, first, count)) {
      case http::RangeAnswer::kWhole:
        first = 0;
        count = size;
        break;
      case http::RangeAnswer::kPart:
        response.status = 206;
        response.fields.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" +
                                                          std::to_string(first + count - 1) + "/" +
                                                          std::to_string(size));
        break;
      case http::RangeAnswer::kUnsatisfiable:
        ::close(fd);
        response = ErrorResponse(416);
        for (const auto& field : answer.headers)
          if (field.first == "Cache-Control") response.fields.push_back(field);
        response.fields.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        response.fields.emplace_back("Accept-Ranges", "bytes");
        return response;
    }
  }
  response.fields.emplace_back("Content-Type", MimeType(real));
  response.fields.emplace_back("Accept-Ranges", "bytes");
  response.file = fd;
  response.fileOffset = first;
  response.fileCount = count;
  return response;
}

Response Serve(const std::string& realFolder, const http::RequestHead& head) {
  std::string raw, decoded;
  if (!http::DecodeTargetPath(head.target, raw, decoded)) return ErrorResponse(404);
  const std::string real = RealPath(realFolder + decoded);
  if (real.empty() || !IsInside(real, realFolder)) return ErrorResponse(404);
  // A link inside the folder may still lead to a dotfile beside it.
  if (http::HasDotSegment(std::string_view(real).substr(realFolder.size()))) {
    return ErrorResponse(404);
  }
  if (IsFolder(real)) {
    // Folders are never listed, only their index page shown.
    const std::string index = RealFileInside(real + "/index.html", realFolder);
    if (index.empty()) return ErrorResponse(404);
    if (raw.back() != '/') {
      // The page's relative links must resolve inside the folder, so its address ends in '/'.
      Response response = ErrorResponse(301);
      response.body = "301 Moved Permanently\n";
      response.fields.emplace_back("Location", raw + "/");
      return response;
    }
    return SendFile(index, head);
  }
  if (!IsFile(real)) return ErrorResponse(404);
  return SendFile(real, head);
}

struct Connection {
  enum class State { kReading, kWriting, kLingering };

  int fd = -1;
  State state = State::kReading;
  uint32_t watching = 0;  // the epoll events asked for now
  std::string in;         // received, not yet answered
  size_t scanned = 0;     // bytes of in already searched for the end of a head
  bool peerClosed = false;
  bool closed = false;  // waits in the loop's graveyard until the current event is done
  // A byte of the request being read has arrived; its head's deadline runs.
  bool started = false;
  int answered = 0;
  Clock::time_point since;  // waiting for this request since; the oldest is dropped first
  Clock::time_point deadline;

  std::string out;  // the answer's head and short body
  size_t outSent = 0;
  int file = -1;
  uint64_t fileOffset = 0;
  uint64_t fileLeft = 0;
  bool closeAfter = false;

  ~Connection() {
    if (file >= 0) ::close(file);
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// One event loop: accepts from the shared listening socket (the kernel hands each new
// connection to one loop) and carries its connections from head to answer to the next head.
class PlayServer::Loop {
 public:
  // open counts the connections of every loop, as the kernel may hand most to one of them.
  Loop(const PlayServer& server, std::atomic<int>& open)
      : server_(server), limits_(server.limits_), open_(open) {}
  ~Loop() {
    if (epoll_ >= 0) ::close(epoll_);
  }

  // Runs until the stop event; false when the loop could not run.
  bool Run() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) return false;
    epoll_event stop{};
    stop.events = EPOLLIN;
    stop.data.fd = server_.stopEvent_;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, server_.stopEvent_, &stop) != 0) return false;
    if (!WatchListener()) return false;
    Clock::time_point nextSweep = Clock::now() + kSweepInterval;
    epoll_event events[64];
    while (true) {
      const int ready = ::epoll_wait(epoll_, events, 64, static_cast<int>(kSweepInterval.count()));
      if (ready < 0 && errno != EINTR) return false;
      for (int i = 0; i < ready; ++i) {
        const int fd = events[i].data.fd;
        if (fd == server_.stopEvent_) return true;
        if (fd == server_.listener_) {
          Accept();
          continue;
        }
        auto found = connections_.find(fd);
        if (found == connections_.end()) continue;
        Connection& connection = *found->second;
        if (events[i].events & (EPOLLERR | EPOLLHUP)) {
          Close(connection);
        } else if (connection.state == Connection::State::kWriting) {
          Send(connection);
          Advance(connection);
        } else {
          Receive(connection);
        }
        graveyard_.clear();
      }
      const Clock::time_point now = Clock::now();
      if (now >= nextSweep) {
        Sweep(now);
        nextSweep = now + kSweepInterval;
      }
    }
  }

 private:
  bool WatchListener() {
    epoll_event listen{};
    // Exclusive: a new connection wakes one loop, not all.
    listen.events = EPOLLIN | EPOLLEXCLUSIVE;
    listen.data.fd = server_.listener_;
    listening_ = ::epoll_ctl(epoll_, EPOLL_CTL_ADD, server_.listener_, &listen) == 0;
    return listening_;
  }

  void Accept() {
    for (int i = 0; i < 64; ++i) {
      const int fd = ::accept4(server_.listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: stop accepting for a moment rather than spin on the queue.
          ::epoll_ctl(epoll_, EPOLL_CTL_DEL, server_.listener_, nullptr);
          listening_ = false;
          resumeAccepting_ = Clock::now() + kSweepInterval;
        }
        return;
      }
      if (open_ >= limits_.maxConnections && !DropOldestWaiting()) {
        ::close(fd);
        continue;
      }
      const int yes = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      connection->since = Clock::now();
      connection->deadline = connection->since + milliseconds(limits_.idleMilliseconds);
      Connection& added = *connection;
      connections_.emplace(fd, std::move(connection));
      ++open_;
      Watch(added, EPOLLIN | EPOLLRDHUP);
    }
  }

  // A full server makes room for a new client by dropping the connection that has waited
  // longest for its request: an idle or slow one, never an answer under way.
  bool DropOldestWaiting() {
    Connection* oldest = nullptr;
    for (auto& [fd, connection] : connections_) {
      if (connection->state != Connection::State::kWriting &&
          (oldest == nullptr || connection->since < oldest->since)) {
        oldest = connection.get();
      }
    }
    if (oldest == nullptr) return false;
    Close(*oldest);
    graveyard_.clear();
    return true;
  }

  void Watch(Connection& connection, uint32_t events) {
    if (connection.watching == events) return;
    epoll_event event{};
    event.events = events;
    event.data.fd = connection.fd;
    ::epoll_ctl(epoll_, connection.watching == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, connection.fd,
                &event);
    connection.watching = events;
  }

  // Out of the table at once, but its descriptor stays open (so its number is not reused)
  // and the object alive until the event that closed it is done with it.
  void Close(Connection& connection) {
    if (connection.closed) return;
    connection.closed = true;
    auto node = connections_.extract(connection.fd);
    if (node.empty()) return;
    graveyard_.push_back(std::move(node.mapped()));
    --open_;
  }

  void Receive(Connection& connection) {
    char buffer[kReadChunkBytes];
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Close(connection);
      return;
    }
    if (connection.state == Connection::State::kLingering) {
      if (got == 0) Close(connection);
      return;
    }
    if (got == 0) {
      connection.peerClosed = true;
    } else {
      connection.in.append(buffer, static_cast<size_t>(got));
    }
    Advance(connection);
  }

  // Whether parsing is worth a try: a blank line has come since the last try, or the head is
  // past a limit. A head sent in many small pieces is then parsed a few times, not once a piece.
  bool HeadMayBeComplete(Connection& connection) const {
    const std::string& in = connection.in;
    const size_t from = connection.scanned > 3 ? connection.scanned - 3 : 0;
    for (size_t at = in.find('\n', from); at != std::string::npos; at = in.find('\n', at + 1)) {
      if (at + 1 < in.size() && in[at + 1] == '\n') return true;
      if (at + 2 < in.size() && in[at + 1] == '\r' && in[at + 2] == '\n') return true;
    }
    connection.scanned = in.size();
    if (in.size() > limits_.headBytes) return true;
    return in.size() > http::kMaxRequestLineBytes && in.find('\n') == std::string::npos;
  }

  // Answers every whole request received, in order, then waits for more.
  void Advance(Connection& connection) {
    while (!connection.closed && connection.state == Connection::State::kReading) {
      if (!connection.started && !connection.in.empty()) {
        connection.started = true;
        connection.since = Clock::now();
        connection.deadline = connection.since + milliseconds(limits_.headMilliseconds);
      }
      if (!HeadMayBeComplete(connection)) {
        if (connection.peerClosed) return Close(connection);
        return Watch(connection, EPOLLIN | EPOLLRDHUP);
      }
      http::RequestHead head;
      size_t headLength = 0;
      const http::HeadStatus status =
          http::ParseHead(connection.in, head, headLength, limits_.headBytes);
      if (status == http::HeadStatus::kIncomplete) {
        connection.scanned = connection.in.size();
        if (connection.peerClosed) return Close(connection);
        // Refused before it grows: what is kept never exceeds the head limit and one read.
        return Watch(connection, EPOLLIN | EPOLLRDHUP);
      }
      switch (status) {
        case http::HeadStatus::kBad:
          return Answer(connection, ErrorResponse(400), false, true);
        case http::HeadStatus::kTargetTooLong:
          return Answer(connection, ErrorResponse(414), false, true);
        case http::HeadStatus::kTooLarge:
          return Answer(connection, ErrorResponse(431), false, true);
        case http::HeadStatus::kBadVersion:
          return Answer(connection, ErrorResponse(505), false, true);
        default:
          break;
      }
      // A target written as a whole address names the site itself, which then stands for Host.
      std::string authority, originForm;
      const http::AbsoluteForm form = http::SplitAbsoluteForm(head.target, authority, originForm);
      if (form == http::AbsoluteForm::kBad) {
        return Answer(connection, ErrorResponse(400), false, true);
      }
      if (form == http::AbsoluteForm::kSplit) head.target = originForm;
      // HTTP/1.1 names its site in exactly one Host; HTTP/1.0 predates it, but never two.
      const std::vector<std::string_view> hosts = head.Values("Host");
      const bool siteNamed = !hosts.empty() || form == http::AbsoluteForm::kSplit;
      if (hosts.size() > 1 || (!siteNamed && head.version == "HTTP/1.1")) {
        return Answer(connection, ErrorResponse(400), false, true);
      }
      // 100-continue is the one expectation known: the client holds its body back until told,
      // and as no body is ever needed here, the final answer is that word.
      bool expectsContinue = false;
      for (const std::string_view expectation : head.Values("Expect")) {
        if (expectation.empty()) continue;
        if (!SameLetters(expectation, "100-continue")) {
          return Answer(connection, ErrorResponse(417), head.method == "HEAD", true);
        }
        // An HTTP/1.0 client knows no 100 and sends its body anyway, so it is waited for.
        expectsContinue = head.version == "HTTP/1.1";
      }
      // A body is read and dropped, so the next request on the connection stays in step;
      // one whose end is unknown or too far ends the connection instead.
      uint64_t bodyLength = 0;
      bool closeAfter = connection.peerClosed;
      bool refuseBody = false;
      if (head.Find("Transfer-Encoding") != nullptr) {
        refuseBody = true;
        closeAfter = true;
      } else if (const std::vector<std::string_view> lengths = head.Values("Content-Length");
                 !lengths.empty()) {
        // Two lengths that differ would let the bytes after the shorter body pass for a
        // request of their own; the same length repeated is one length.
        const std::string_view length = lengths.front();
        if (length.empty() || length.size() > 18 ||
            length.find_first_not_of("0123456789") != std::string_view::npos ||
            std::any_of(lengths.begin(), lengths.end(),
                        [length](std::string_view other) { return other != length; })) {
          return Answer(connection, ErrorResponse(400), false, true);
        }
        bodyLength = std::stoull(std::string(length));
        if (bodyLength > limits_.bodyBytes) {
          return Answer(connection, ErrorResponse(413), head.method == "HEAD", true);
        }
        if (connection.in.size() < headLength + bodyLength) {
          if (connection.peerClosed) return Close(connection);
          if (!expectsContinue) return Watch(connection, EPOLLIN | EPOLLRDHUP);
          // Whether the held-back body still comes is the client's choice, so the connection
          // ends after the answer rather than guess where the next request starts.
          bodyLength = connection.in.size() - headLength;
          closeAfter = true;
        }
      }
      connection.in.erase(0, headLength + bodyLength);
      connection.scanned = 0;
      const bool http10 = head.version == "HTTP/1.0";
      if (head.HasToken("Connection", "close") ||
          (http10 && !head.HasToken("Connection", "keep-alive")) ||
          connection.answered + 1 >= limits_.requestsPerConnection) {
        closeAfter = true;
      }
      const bool headOnly = head.method == "HEAD";
      Response response;
      if (head.method == "GET" || headOnly) {
        response = refuseBody ? ErrorResponse(400) : Serve(server_.realFolder_, head);
      } else {
        response = ErrorResponse(405);
      }
      if (http10 && !closeAfter) response.fields.emplace_back("Connection", "keep-alive");
      Answer(connection, std::move(response), headOnly, closeAfter);
    }
  }

  void Answer(Connection& connection, Response response, bool headOnly, bool closeAfter) {
    const uint64_t length = response.file >= 0 ? response.fileCount : response.body.size();
    std::string& out = connection.out;
    out =
        "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonText(response.status) + "\r\n";
    for (const auto& [name, value] : response.fields) out += name + ": " + value + "\r\n";
    // A 304 has no body and says nothing of the length of the one it stands for.
    if (response.status != 304) out += "Content-Length: " + std::to_string(length) + "\r\n";
    const bool cached =
        std::any_of(response.fields.begin(), response.fields.end(),
                    [](const auto& field) { return field.first == "Cache-Control"; });
    if (!cached) out += "Cache-Control: no-cache\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    if (closeAfter) out += "Connection: close\r\n";
    out += "\r\n";
    if (!headOnly) out += response.body;
    connection.outSent = 0;
    if (response.file >= 0 && (headOnly || response.fileCount == 0)) {
      ::close(response.file);
      response.file = -1;
    }
    connection.file = response.file;
    connection.fileOffset = response.fileOffset;
    connection.fileLeft = response.file >= 0 ? response.fileCount : 0;
    connection.closeAfter = closeAfter;
    connection.state = Connection::State::kWriting;
    connection.deadline = Clock::now() + milliseconds(limits_.stallMilliseconds);
    Send(connection);
  }

  void Send(Connection& connection) {
    while (connection.outSent < connection.out.size()) {
      const int more = connection.fileLeft > 0 ? MSG_MORE : 0;
      const ssize_t sent = ::send(connection.fd, connection.out.data() + connection.outSent,
                                  connection.out.size() - connection.outSent, MSG_NOSIGNAL | more);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
          return WaitToSend(connection);
        return Close(connection);
      }
      connection.outSent += static_cast<size_t>(sent);
      connection.deadline = Clock::now() + milliseconds(limits_.stallMilliseconds);
    }
    while (connection.fileLeft > 0) {
      auto offset = static_cast<off_t>(connection.fileOffset);
      const size_t chunk = static_cast<size_t>(std::min<uint64_t>(connection.fileLeft, 1 << 20));
      const ssize_t sent = ::sendfile(connection.fd, connection.file, &offset, chunk);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
          return WaitToSend(connection);
        return Close(connection);
      }
      // The file shrank while being sent: end the connection rather than pad the answer.
      if (sent == 0) return Close(connection);
      connection.fileOffset += static_cast<uint64_t>(sent);
      connection.fileLeft -= static_cast<uint64_t>(sent);
      connection.deadline = Clock::now() + milliseconds(limits_.stallMilliseconds);
    }
    Answered(connection);
  }

  void WaitToSend(Connection& connection) { Watch(connection, EPOLLOUT); }

  void Answered(Connection& connection) {
    if (connection.file >= 0) {
      ::close(connection.file);
      connection.file = -1;
    }
    connection.out.clear();
    connection.out.shrink_to_fit();
    if (connection.closeAfter) return Linger(connection);
    ++connection.answered;
    connection.state = Connection::State::kReading;
    connection.started = false;
    connection.since = Clock::now();
    connection.deadline = connection.since + milliseconds(limits_.idleMilliseconds);
  }

  void Linger(Connection& connection) {
    ::shutdown(connection.fd, SHUT_WR);
    if (connection.peerClosed) return Close(connection);
    connection.state = Connection::State::kLingering;
    connection.in.clear();
    connection.in.shrink_to_fit();
    connection.deadline = Clock::now() + kLingerTime;
    Watch(connection, EPOLLIN | EPOLLRDHUP);
  }

  void Sweep(Clock::time_point now) {
    if (!listening_ && now >= resumeAccepting_) WatchListener();
    std::vector<int> expired;
    for (auto& [fd, connection] : connections_) {
      if (connection->deadline <= now) expired.push_back(fd);
    }
    for (int fd : expired) {
      Connection& connection = *connections_.at(fd);
      if (connection.state == Connection::State::kReading && connection.started) {
        // Told why, if it still listens; one try, the connection closes either way.
        const std::string timeout =
            "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection.fd, timeout.data(), timeout.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      Close(connection);
    }
    graveyard_.clear();
  }

  const PlayServer& server_;
  const Limits limits_;
  std::atomic<int>& open_;
  int epoll_ = -1;
  bool listening_ = false;
  Clock::time_point resumeAccepting_;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::vector<std::unique_ptr<Connection>> graveyard_;
};

PlayServer::PlayServer(std::string folder)
    : folder_(std::move(folder)), stopEvent_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PlayServer::~PlayServer() {
  Stop();
  if (listener_ >= 0) ::close(listener_);
  if (stopEvent_ >= 0) ::close(stopEvent_);
}

bool PlayServer::Bind(const std::string& host, int port) {
  if (!IsFolder(folder_) || !IsFile(folder_ + "/index.html")) {
    error_ = "no web game in " + folder_ + ": build the web game first: make play";
    return false;
  }
  realFolder_ = RealPath(folder_);
  if (port < 0 || port > 65535) {
    error_ = "port " + std::to_string(port) + " is not between 0 and 65535";
    return false;
  }
  // A browser that closes a connection mid-file must not end the server.
  ::signal(SIGPIPE, SIG_IGN);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  const std::string where = "cannot listen on " + host + ":" + std::to_string(port);
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    error_ = where + ": not an IPv4 address";
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error_ = where + ": " + std::strerror(errno);
    return false;
  }
  // Only SO_REUSEADDR: SO_REUSEPORT would let a second server share a busy port silently.
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // A burst of new connections (a class opening the page at once) waits in the kernel's
  // queue rather than being retried by the clients after seconds.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, SOMAXCONN) != 0) {
    const int cause = errno;
    ::close(fd);
    error_ = where;
    if (cause == EADDRINUSE) {
      error_ += ": the port is in use (choose another with --port, or --port 0 for any free one)";
    } else {
      error_ += std::string(": ") + std::strerror(cause);
    }
    return false;
  }
  sockaddr_in bound{};
  socklen_t boundLength = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
  if (listener_ >= 0) ::close(listener_);
  listener_ = fd;
  port_ = ntohs(bound.sin_port);
  return true;
}

std::string PlayServer::BoundAddress() const {
  if (listener_ < 0) return {};
  sockaddr_in bound{};
  socklen_t boundLength = sizeof bound;
  if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &bound.sin_addr, text, sizeof text);
  return text;
}

bool PlayServer::Listen() {
  if (listener_ < 0 || stopEvent_ < 0) return false;
  int loops = limits_.loops;
  if (loops <= 0) {
    loops = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 4);
  }
  std::atomic<int> open{0};
  std::vector<std::unique_ptr<Loop>> all;
  for (int i = 0; i < loops; ++i) all.push_back(std::make_unique<Loop>(*this, open));
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int i = 1; i < loops; ++i) {
    threads.emplace_back([&, i] {
      if (!all[i]->Run()) {
        failed = true;
        Stop();
      }
    });
  }
  if (!all[0]->Run()) {
    failed = true;
    Stop();
  }
  for (std::thread& thread : threads) thread.join();
  // Later clients are refused at once rather than queued for a server that is gone.
  ::close(listener_);
  listener_ = -1;
  return !failed;
}

void PlayServer::Stop() {
  if (stopEvent_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(stopEvent_, &one, sizeof one);
}

bool PlayServer::ListenUntilSignal(const std::function<void()>& started) {
  sigset_t stopSignals, previous;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the server's threads start, so they inherit it and only sigwait sees them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
  started();
  std::atomic<bool> stopping{false};
  std::atomic<bool> failed{false};
  const pthread_t waiter = pthread_self();
  std::thread listener([&] {
    Listen();
    if (!stopping) {
      // The accept loop ended by itself: wake the waiting thread.
      failed = true;
      pthread_kill(waiter, SIGTERM);
    }
  });
  int caught = 0;
  while (sigwait(&stopSignals, &caught) != 0) {
  }
  stopping = true;
  Stop();
  listener.join();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (failed) error_ = "the server stopped accepting connections";
  return !failed;
}

std::vector<std::string> PlayServer::LanAddresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0 || (entry->ifa_flags & IFF_UP) == 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) continue;
    if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) {
      addresses.push_back(text);
    }
  }
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace larivex
