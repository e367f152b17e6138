// Serves the web game's built folder over HTTP so a browser on this machine, or with --lan a
// phone on the same network, can play it. Read-only: GET and HEAD of regular files inside the
// folder, nothing else. A few event loops hold every connection, so a client that sends slowly,
// or not at all, costs a socket and a deadline, never a thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace larivex {

class PlayServer {
 public:
  // How long and how much a client may take. The defaults suit a classroom on one Wi-Fi.
  struct Limits {
    int headMilliseconds = 10000;   // from a request's first byte to the end of its head (and body)
    int idleMilliseconds = 5000;    // a kept-alive connection waiting for its next request
    int stallMilliseconds = 10000;  // a response that the client stops reading
    size_t headBytes = 32 * 1024;   // request line and every header field together
    size_t bodyBytes = 64 * 1024;   // a refused request's body is read up to this, else closed
    int maxConnections = 512;       // beyond this the oldest unfinished request is dropped
    int requestsPerConnection = 1000;
    int loops = 0;  // event-loop threads; 0: from the number of cores, 1 to 4
  };

  explicit PlayServer(std::string folder);
  ~PlayServer();
  PlayServer(const PlayServer&) = delete;
  PlayServer& operator=(const PlayServer&) = delete;

  // Checks the folder holds a web build and starts listening on host:port (port 0: any free
  // one). On failure error() tells why.
  bool Bind(const std::string& host, int port);
  int port() const { return port_; }
  // The address the listening socket is bound to, as the system reports it.
  std::string BoundAddress() const;

  // Call before Listen().
  void SetLimits(const Limits& limits) { limits_ = limits; }

  // Accepts requests until Stop(); call after Bind(). False when it failed rather than stopped.
  bool Listen();
  // Safe from any thread, also before Listen() has started.
  void Stop();
  // Listen() until SIGINT or SIGTERM arrives; true when stopped by one of them. started runs
  // once those signals are caught, so whoever it tells about the server may stop it at once.
  bool ListenUntilSignal(const std::function<void()>& started);

  const std::string& error() const { return error_; }

  // This machine's IPv4 addresses other than loopback, for telling a phone where to go.
  static std::vector<std::string> LanAddresses();

 private:
  class Loop;

  std::string folder_;
  std::string realFolder_;
  Limits limits_;
  int listener_ = -1;
  // Written once by Stop(); every loop watches it, so one write wakes them all.
  int stopEvent_ = -1;
  int port_ = -1;
  std::string error_;
};

}  // namespace larivex
