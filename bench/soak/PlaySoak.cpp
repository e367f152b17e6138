// A load and abuse run against `larivex play` on loopback: many keep-alive clients, then many
// clients that send their request head one byte every few seconds while a normal client keeps
// asking for the page, then one client that sends hundreds of megabytes of header lines.
// Prints what each phase saw. Bounded: loopback only, every phase capped in time and count.
//
//   larivex_play_soak --larivex PROGRAM [--dir WEB_BUILD] [--load-seconds 20] [--clients 200]
//                     [--slow 200] [--slow-seconds 60] [--slow-interval 3] [--flood-mb 200]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Starts the server as a child process, learns its port from the first line it prints, then runs
// the phases one after another against that same process, so memory or state left by one phase
// carries into the next. Each phase opens its own sockets through Connect and prints its own
// figures. Those figures do not affect the exit code: once the server is up, only one ordinary
// request made after the last phase decides between 0 and 1. The server is then stopped and waited
// for before its temporary folder goes.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// An empty larivex makes ReadOptions fail, while an empty dir makes main build a folder of its
// own. A zero in slow or floodMegabytes skips that phase.
struct Options {
  std::string larivex;
  std::string dir;
  double loadSeconds = 20;
  int clients = 200;
  int slow = 200;
  double slowSeconds = 60;
  double slowInterval = 3;
  int floodMegabytes = 200;
};

// Takes the arguments as name and value pairs. Numbers are clamped rather than refused, and atoi
// gives 0 for text that is no number, so "--clients 9999" runs 400 clients and "--clients abc"
// runs 1. A repeated option overrides the earlier one.
bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--larivex") {
      options.larivex = value;
    } else if (name == "--dir") {
      options.dir = value;
    } else if (name == "--load-seconds") {
      options.loadSeconds = std::clamp(std::atof(value.c_str()), 1.0, 120.0);
    } else if (name == "--clients") {
      options.clients = std::clamp(std::atoi(value.c_str()), 1, 400);
    } else if (name == "--slow") {
      options.slow = std::clamp(std::atoi(value.c_str()), 0, 400);
    } else if (name == "--slow-seconds") {
      options.slowSeconds = std::clamp(std::atof(value.c_str()), 1.0, 300.0);
    } else if (name == "--slow-interval") {
      options.slowInterval = std::clamp(std::atof(value.c_str()), 0.1, 30.0);
    } else if (name == "--flood-mb") {
      options.floodMegabytes = std::clamp(std::atoi(value.c_str()), 0, 1024);
    } else {
      std::fprintf(stderr, "unknown option %s\n", name.c_str());
      return false;
    }
  }
  return !options.larivex.empty();
}

// ---- the server under test ----

struct Server {
  // Stays -1 unless the spawn succeeds. A valid pid with port -1 means the process began but did
  // not print the expected line.
  pid_t pid = -1;
  int port = -1;
};

Server Start(const Options& options) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {options.larivex, "play", "--dir", options.dir, "--port", "0"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change or go away before
  // posix_spawn has returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Server server;
  if (posix_spawn(&server.pid, options.larivex.c_str(), &actions, nullptr, argv.data(), environ) !=
      0) {
    server.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string line;
  char c;
  // The parent has closed its write end, so a child that exits early, or never started, ends this
  // loop at once with end of file. The 10 second limit applies to each byte, not to the whole
  // line.
  pollfd readable{out[0], POLLIN, 0};
  while (::poll(&readable, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  const size_t colon = line.rfind(':');
  if (line.rfind("Larivex: http://127.0.0.1:", 0) == 0 && colon != std::string::npos) {
    server.port = std::atoi(line.c_str() + colon + 1);
  }
  return server;
}

// The server's resident memory in kilobytes, from /proc.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the six characters of "VmRSS:"; atol passes over the blanks and stops before the unit.
    // If the process has gone, no such line is found and the result is -1.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// ---- clients ----

int Connect(int port, int timeoutSeconds) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Bounds each blocking send and receive, so a server that goes silent shows up as a failed call
  // instead of a thread that never ends. It is a limit per call, not per response.
  timeval guard{timeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
  // Without this the kernel may hold back small writes to join them, and the single bytes of
  // SlowPhase would not leave at the pace it sets.
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// send may take only part of the bytes, so this goes on from where it stopped. After false, an
// unknown part of the request may have gone out and the connection is of no further use.
bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Reads one response (head and Content-Length body) off a kept-alive connection. Its status,
// or -1; closes tells whether the server will close after it.
int ReadResponse(int fd, std::string& pending, bool& closes) {
  char buffer[65536];
  size_t headEnd;
  // Searches before receiving, because pending may already hold the next head, read along with the
  // end of the previous response.
  while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return -1;
    pending.append(buffer, static_cast<size_t>(n));
  }
  const std::string head = pending.substr(0, headEnd);
  if (head.rfind("HTTP/1.1 ", 0) != 0) return -1;
  const int status = std::atoi(head.c_str() + 9);
  const size_t lengthAt = head.find("Content-Length: ");
  const size_t length =
      lengthAt == std::string::npos ? 0 : std::strtoul(head.c_str() + lengthAt + 16, nullptr, 10);
  closes = head.find("Connection: close") != std::string::npos;
  // Counts the body bytes that came in with the head. With headEnd 96, Content-Length 1000 and 600
  // bytes pending, 500 are already here and 500 remain to be read.
  size_t have = pending.size() - headEnd - 4;
  while (have < length) {
    // Never asks for more than the rest of this body, so nothing of a following response is
    // swallowed. These bytes are counted but not stored, which is why the erase below is capped at
    // the size of pending.
    const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, length - have), 0);
    if (n <= 0) return -1;
    have += static_cast<size_t>(n);
  }
  pending.erase(0, std::min(pending.size(), headEnd + 4 + length));
  return status;
}

struct Latencies {
  std::mutex lock;
  std::vector<double> seconds;
  void Add(double s) {
    std::lock_guard<std::mutex> hold(lock);
    seconds.push_back(s);
  }
  // Sorts in place and picks by rank: with 10 samples, 0.99 gives index 9, the slowest, and 0.50
  // gives index 5. The cap keeps a q of 1 inside the vector, and no samples give 0.
  double Quantile(double q) {
    std::lock_guard<std::mutex> hold(lock);
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    return seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))];
  }
};

// One normal page request on a connection of its own; its time in seconds, or -1 on failure.
double NormalRequest(int port) {
  // Taken before Connect, so the time includes waiting to be accepted as well as the answer.
  const Clock::time_point start = Clock::now();
  const int fd = Connect(port, 10);
  if (fd < 0) return -1;
  std::string pending;
  bool closes = false;
  const bool sent = SendAll(fd, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const int status = sent ? ReadResponse(fd, pending, closes) : -1;
  ::close(fd);
  return status == 200 ? Seconds(Clock::now() - start) : -1;
}

void LoadPhase(const Options& options, int port) {
  std::atomic<long> answered{0}, errors{0}, reconnects{0};
  Latencies latencies;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(options.loadSeconds));
  std::vector<std::thread> clients;
  for (int i = 0; i < options.clients; ++i) {
    // Capturing by reference is sound because every thread is joined before these locals go. The
    // socket and its pending bytes belong to one thread; the counters are atomic and Latencies
    // locks itself.
    clients.emplace_back([&] {
      const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      int fd = -1;
      std::string pending;
      while (Clock::now() < end) {
        if (fd < 0) {
          fd = Connect(port, 10);
          // Bytes left from the old connection would otherwise be read as the start of the first
          // answer on the new one.
          pending.clear();
          if (fd < 0) {
            ++errors;
            // Keeps a refused client from spinning and flooding the error count.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
          }
        }
        const Clock::time_point start = Clock::now();
        bool closes = false;
        const int status = SendAll(fd, request) ? ReadResponse(fd, pending, closes) : -1;
        if (status != 200) {
          ++errors;
          // After a failure the position in the byte stream is unknown, so the connection is
          // dropped even if the server would keep it.
          closes = true;
        } else {
          ++answered;
          latencies.Add(Seconds(Clock::now() - start));
        }
        if (closes) {
          ::close(fd);
          fd = -1;
          ++reconnects;
        }
      }
      if (fd >= 0) ::close(fd);
    });
  }
  for (std::thread& client : clients) client.join();
  std::printf(
      "keep-alive load: %d connections for %.0f s: %ld answered, %.0f requests/s, %ld errors, "
      "%ld reconnects after the server closed; latency p50 %.2f ms, p99 %.2f ms\n",
      options.clients, options.loadSeconds, answered.load(), answered / options.loadSeconds,
      errors.load(), reconnects.load(), latencies.Quantile(0.50) * 1000,
      latencies.Quantile(0.99) * 1000);
}

void SlowPhase(const Options& options, int port) {
  struct Slow {
    int fd = -1;
    Clock::time_point opened;
    size_t sent = 0;
  };
  // Ends inside a field value, with no blank line, so the head is never complete. These are 45
  // bytes; at one byte every 3 s for 60 s a connection sends only about 20 of them.
  const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: ";
  std::vector<Slow> slow(static_cast<size_t>(options.slow));
  std::atomic<bool> running{true};
  Latencies probes;
  std::atomic<long> probeFailures{0};
  // A plain double suffices: only the prober writes it, and it is read after the join.
  double worstProbe = 0;
  std::thread prober([&] {
    while (running) {
      const double took = NormalRequest(port);
      if (took < 0) {
        ++probeFailures;
      } else {
        probes.Add(took);
        worstProbe = std::max(worstProbe, took);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });

  long closedByServer = 0, opened = 0;
  double shortestLife = 1e9, longestLife = 0;
  const auto open = [&](Slow& s) {
    s.fd = Connect(port, 10);
    s.opened = Clock::now();
    s.sent = 0;
    if (s.fd >= 0) ++opened;
  };
  for (Slow& s : slow) open(s);
  const Clock::time_point start = Clock::now();
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(options.slowInterval));
  while (Seconds(Clock::now() - start) < options.slowSeconds) {
    for (Slow& s : slow) {
      if (s.fd < 0) {
        open(s);
        continue;
      }
      // Whatever the server says (a 408) or a close means it has dropped this client.
      pollfd readable{s.fd, POLLIN, 0};
      const char byte = s.sent < head.size() ? head[s.sent] : 'x';
      if (::poll(&readable, 1, 0) > 0 || ::send(s.fd, &byte, 1, MSG_NOSIGNAL) != 1) {
        // The close is noticed on the next round, so a measured life can exceed the real one by
        // about an interval.
        const double life = Seconds(Clock::now() - s.opened);
        shortestLife = std::min(shortestLife, life);
        longestLife = std::max(longestLife, life);
        ++closedByServer;
        ::close(s.fd);
        open(s);  // at once, so the pressure stays on
        continue;
      }
      ++s.sent;
    }
    std::this_thread::sleep_for(interval);
  }
  running = false;
  prober.join();
  for (Slow& s : slow) {
    if (s.fd >= 0) ::close(s.fd);
  }
  std::printf(
      "slow headers: %d connections, one byte every %.1f s for %.0f s (%ld opened): the server "
      "closed %ld of them, after %.1f to %.1f s\n",
      options.slow, options.slowInterval, options.slowSeconds, opened, closedByServer,
      closedByServer > 0 ? shortestLife : 0.0, longestLife);
  std::printf(
      "normal request during the slow attack: %zu answered, %ld failed; latency p50 %.2f ms, "
      "p99 %.2f ms, worst %.2f ms\n",
      probes.seconds.size(), probeFailures.load(), probes.Quantile(0.50) * 1000,
      probes.Quantile(0.99) * 1000, worstProbe * 1000);
}

void FloodPhase(const Options& options, const Server& server) {
  if (options.floodMegabytes == 0) return;
  const long before = ResidentKilobytes(server.pid);
  long peak = before;
  const int fd = Connect(server.port, 10);
  if (fd < 0) {
    std::printf("header flood: cannot connect\n");
    return;
  }
  const std::string line = "X-Flood: " + std::string(4086, 'f') + "\r\n";  // 4 KB a line
  std::string block = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  while (block.size() < (1 << 20)) block += line;
  const size_t total = static_cast<size_t>(options.floodMegabytes) << 20;
  size_t sent = 0, offset = 0, sentWhenAnswered = 0;
  std::string reply;
  const Clock::time_point start = Clock::now();
  // Sends on after the answer, as a careless client would, until the server closes.
  bool readEnded = false, sendEnded = false;
  while (Seconds(Clock::now() - start) < 120 && !sendEnded && sent < total) {
    // Once reading has ended the socket would stay readable for good, so POLLIN is dropped and
    // only room to send is awaited.
    pollfd watch{fd, static_cast<short>((readEnded ? 0 : POLLIN) | POLLOUT), 0};
    if (::poll(&watch, 1, 1000) <= 0) continue;
    if (!readEnded && (watch.revents & POLLIN)) {
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) readEnded = true;
      if (n > 0) {
        // Counts bytes the kernel has accepted, some of which may still sit in socket buffers, so
        // the server may have read less than this when it answered.
        if (reply.empty()) sentWhenAnswered = sent;
        reply.append(buffer, static_cast<size_t>(n));
      }
    }
    if (watch.revents & POLLOUT) {
      const size_t chunk = std::min(block.size() - offset, total - sent);
      // POLLOUT promises some room, not room for the whole chunk. MSG_DONTWAIT takes what fits and
      // returns, so replies and memory keep being checked.
      const ssize_t n = ::send(fd, block.data() + offset, chunk, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) sendEnded = true;
      if (n > 0) {
        sent += static_cast<size_t>(n);
        offset = (offset + static_cast<size_t>(n)) % block.size();
        if (offset == 0) offset = 34;  // later blocks are header lines only
      }
    } else if (watch.revents & (POLLHUP | POLLERR)) {
      sendEnded = true;
    }
    peak = std::max(peak, ResidentKilobytes(server.pid));
  }
  ::close(fd);
  const long after = ResidentKilobytes(server.pid);
  const int status = reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : -1;
  std::printf(
      "header flood: %d MB of 4 KB header lines on one connection: answered %d after %.1f MB; "
      "%.1f MB sent in all before the server closed (%s); server memory %.1f MB before, %.1f MB "
      "at most, %.1f MB after\n",
      options.floodMegabytes, status, sentWhenAnswered / 1048576.0, sent / 1048576.0,
      sendEnded ? "it did" : "all sent", before / 1024.0, peak / 1024.0, after / 1024.0);
}

// A stand-in web build when none is given: a page and a file the size of the game's wasm.
std::string MakeStandIn() {
  // The process id keeps runs at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("larivex-soak-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "index.html") << "<!doctype html><title>Larivex</title>";
  std::ofstream(dir / "larivex.wasm", std::ios::binary) << std::string(386289, 'w');
  return dir.string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: larivex_play_soak --larivex PROGRAM [--dir WEB_BUILD] ...\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  // Each client is a descriptor; make room for them all and the server's.
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  // Must come before Start, as the child inherits this limit.
  files.rlim_cur = std::min<rlim_t>(files.rlim_max, 8192);
  ::setrlimit(RLIMIT_NOFILE, &files);

  // Remembered before dir is filled in, so that only a folder made here is deleted at the end,
  // never one the user gave.
  const bool standIn = options.dir.empty();
  if (standIn) options.dir = MakeStandIn();
  const Server server = Start(options);
  if (server.pid < 0 || server.port < 0) {
    std::fprintf(stderr, "the server did not start\n");
    return 1;
  }
  std::printf("server: pid %d, port %d, folder %s%s; memory %.1f MB at start\n", server.pid,
              server.port, options.dir.c_str(), standIn ? " (a stand-in)" : "",
              ResidentKilobytes(server.pid) / 1024.0);
  std::fflush(stdout);
  LoadPhase(options, server.port);
  std::fflush(stdout);
  if (options.slow > 0) SlowPhase(options, server.port);
  std::fflush(stdout);
  FloodPhase(options, server);
  const double after = NormalRequest(server.port);
  std::printf("after the abuse: a normal request %s; server memory %.1f MB\n",
              after < 0 ? "failed" : ("took " + std::to_string(after * 1000) + " ms").c_str(),
              ResidentKilobytes(server.pid) / 1024.0);
  ::kill(server.pid, SIGTERM);
  // Waiting reaps the child and makes sure it no longer serves from the folder when that is
  // removed.
  int status = 0;
  ::waitpid(server.pid, &status, 0);
  if (standIn) fs::remove_all(options.dir);
  return after < 0 ? 1 : 0;
}
