#include "apps/larivex/PlayServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "apps/larivex/StaticFiles.h"
#include "platform/assets/Files.h"

namespace larivex {

class PlayServer::Http : public httplib::Server {
 public:
  // httplib's own stop() does nothing until its accept loop has started; closing the
  // listening socket directly also ends a loop that has not begun yet.
  void CloseListener() {
    socket_t listener = svr_sock_.exchange(INVALID_SOCKET);
    if (listener != INVALID_SOCKET) {
      ::shutdown(listener, SHUT_RDWR);
      ::close(listener);
    }
  }
};

namespace {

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

bool HasDotSegment(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment(path.data() + start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path part of a request target, checked and percent-decoded once; false for anything
// that could name a file by another route than plain segments below the folder.
bool DecodeTargetPath(const std::string& target, std::string& raw, std::string& decoded) {
  raw = target.substr(0, target.find('?'));
  if (raw.empty() || raw[0] != '/') return false;
  if (raw.find("//") != std::string::npos || raw.find('\\') != std::string::npos) return false;
  if (HasDotSegment(raw)) return false;
  decoded.clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\0') return false;
    if (c == '%') {
      if (i + 2 >= raw.size()) return false;
      const int high = HexValue(raw[i + 1]);
      const int low = HexValue(raw[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      if (c == '\0' || c == '/' || c == '\\') return false;
      i += 2;
    }
    decoded += c;
  }
  return !HasDotSegment(decoded);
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

struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  ~OpenFile() { ::close(fd); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

void NotFound(httplib::Response& res) {
  res.status = 404;
}

enum class RangeAnswer { kWhole, kPart, kUnsatisfiable };

// Digits only; a value too big for size_t stays at its maximum, which no file reaches.
bool ParseCount(std::string_view text, size_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const size_t digit = static_cast<size_t>(c - '0');
    value = value > (SIZE_MAX - digit) / 10 ? SIZE_MAX : value * 10 + digit;
  }
  return true;
}

// The one byte range a Range header asks of a file of size bytes. Several ranges, or a header
// not understood, get the whole file, which a server may always send instead.
RangeAnswer ParseRange(std::string header, size_t size, size_t& first, size_t& count) {
  const size_t begin = header.find_first_not_of(" \t");
  const size_t end = header.find_last_not_of(" \t");
  if (begin == std::string::npos) return RangeAnswer::kWhole;
  header = header.substr(begin, end - begin + 1);
  if (header.compare(0, 6, "bytes=") != 0) return RangeAnswer::kWhole;
  const std::string_view range = std::string_view(header).substr(6);
  const size_t dash = range.find('-');
  if (dash == std::string_view::npos || range.find(',') != std::string_view::npos) {
    return RangeAnswer::kWhole;
  }
  const std::string_view from = range.substr(0, dash);
  const std::string_view to = range.substr(dash + 1);
  size_t last = 0;
  if (from.empty()) {
    size_t suffix = 0;
    if (!ParseCount(to, suffix)) return RangeAnswer::kWhole;
    if (suffix == 0 || size == 0) return RangeAnswer::kUnsatisfiable;
    first = size > suffix ? size - suffix : 0;
    last = size - 1;
  } else {
    if (!ParseCount(from, first)) return RangeAnswer::kWhole;
    if (to.empty()) {
      last = SIZE_MAX;
    } else if (!ParseCount(to, last) || last < first) {
      return RangeAnswer::kWhole;
    }
    if (first >= size) return RangeAnswer::kUnsatisfiable;
    last = std::min(last, size - 1);
  }
  count = last - first + 1;
  return RangeAnswer::kPart;
}

// httplib 0.11 cuts every response to the request's ranges after the handlers have run, without
// checking them against the response's length (a range past the end gives a broken reply).
// Ranges are answered here instead. Only the handlers' view of the request is const.
void TakeOverRanges(const httplib::Request& req) {
  const_cast<httplib::Request&>(req).ranges.clear();
}

// Streams from the file rather than reading it whole: the game's data and video files are
// large, and browsers fetch video in ranges.
void SendFile(const std::string& real, const httplib::Request& req, httplib::Response& res) {
  const StaticVariant variant =
      ChooseVariant(real, req.get_header_value("Accept-Encoding"), req.has_header("Range"));
  // Non-blocking so a file swapped for a FIFO after the checks cannot hang a worker.
  const int fd = ::open(variant.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return NotFound(res);
  auto file = std::make_shared<OpenFile>(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return NotFound(res);
  const StaticAnswer answer =
      AnswerFor(req.path, variant, static_cast<std::uint64_t>(info.st_size),
                info.st_mtim.tv_sec * std::int64_t{1000000000} + info.st_mtim.tv_nsec,
                req.get_header_value("If-None-Match"), req.get_header_value("If-Modified-Since"));
  for (const auto& [name, value] : answer.headers) {
    res.headers.erase(name);
    res.set_header(name, value);
  }
  if (answer.status == 304) {
    res.status = 304;
    return;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  const char* type = MimeType(real);
  res.set_header("Accept-Ranges", "bytes");

  size_t first = 0;
  size_t count = size;
  if (req.has_header("Range")) {
    switch (ParseRange(req.get_header_value("Range"), size, first, count)) {
      case RangeAnswer::kWhole:
        first = 0;
        count = size;
        break;
      case RangeAnswer::kPart:
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" +
                                            std::to_string(first + count - 1) + "/" +
                                            std::to_string(size));
        break;
      case RangeAnswer::kUnsatisfiable:
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
  }
  if (count == 0) {
    res.set_content("", type);
    return;
  }
  res.set_content_provider(
      count, type, [file, first](size_t offset, size_t length, httplib::DataSink& sink) {
        char buffer[16384];
        const ssize_t read = ::pread(file->fd, buffer, std::min(length, sizeof buffer),
                                     static_cast<off_t>(first + offset));
        // The file shrank while being sent: end the response rather than pad it.
        if (read <= 0) return false;
        return sink.write(buffer, static_cast<size_t>(read));
      });
}

void Serve(const std::string& realFolder, const httplib::Request& req, httplib::Response& res) {
  std::string raw, decoded;
  if (!DecodeTargetPath(req.target, raw, decoded)) return NotFound(res);
  const std::string real = RealPath(realFolder + decoded);
  if (real.empty() || !IsInside(real, realFolder)) return NotFound(res);
  if (IsFolder(real)) {
    // Folders are never listed, only their index page shown.
    const std::string index = RealFileInside(real + "/index.html", realFolder);
    if (index.empty()) return NotFound(res);
    if (raw.back() != '/') {
      // The page's relative links must resolve inside the folder, so its address ends in '/'.
      res.set_redirect(raw + "/", 301);
      return;
    }
    return SendFile(index, req, res);
  }
  if (!IsFile(real)) return NotFound(res);
  SendFile(real, req, res);
}

bool HasBody(const httplib::Request& req) {
  return req.has_header("Transfer-Encoding") ||
         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

const char* ReasonText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 416:
      return "Range Not Satisfiable";
    default:
      return "Error";
  }
}

}  // namespace

PlayServer::PlayServer(std::string folder)
    : folder_(std::move(folder)), http_(std::make_unique<Http>()) {}

PlayServer::~PlayServer() {
  Stop();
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

  Http& http = *http_;
  http.set_default_headers({{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}});
  // httplib's default also sets SO_REUSEPORT, which lets a second server share a busy port
  // silently instead of failing.
  http.set_socket_options([](socket_t socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Stopping waits for open connections; a browser keeps idle ones open until this runs out.
  http.set_keep_alive_timeout(1);
  // Nothing here takes a body; a large one is refused before it is read.
  http.set_payload_max_length(64 * 1024);
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    TakeOverRanges(req);
    if (req.method == "GET" || req.method == "HEAD") {
      Serve(realFolder_, req, res);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!HasBody(req)) {
      res.status = 405;
      return httplib::Server::HandlerResponse::Handled;
    }
    // Routing reads the body before the handlers below refuse it, so the connection stays in
    // step for the next request.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  const auto notAllowed = [](const httplib::Request&, httplib::Response& res) { res.status = 405; };
  http.Post(".*", notAllowed);
  http.Put(".*", notAllowed);
  http.Patch(".*", notAllowed);
  http.Delete(".*", notAllowed);
  http.Options(".*", notAllowed);
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // Also reached without the pre-routing handler, e.g. for a Range header httplib refused.
    TakeOverRanges(req);
    if (res.status == 405) res.set_header("Allow", "GET, HEAD");
    if (res.body.empty()) {
      res.set_content(std::to_string(res.status) + " " + ReasonText(res.status) + "\n",
                      "text/plain; charset=utf-8");
    }
  });

  errno = 0;
  if (port == 0) {
    port_ = http.bind_to_any_port(host);
  } else {
    port_ = http.bind_to_port(host, port) ? port : -1;
  }
  if (port_ < 0) {
    const int cause = errno;
    error_ = "cannot listen on " + host + ":" + std::to_string(port);
    if (cause == EADDRINUSE) {
      error_ += ": the port is in use (choose another with --port, or --port 0 for any free one)";
    } else if (cause != 0) {
      error_ += std::string(": ") + std::strerror(cause);
    }
    return false;
  }
  return true;
}

bool PlayServer::Listen() {
  return http_->listen_after_bind();
}

void PlayServer::Stop() {
  http_->CloseListener();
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
