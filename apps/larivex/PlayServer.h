// Serves the web game's built folder over HTTP so a browser on this machine, or with --lan a
// phone on the same network, can play it. Read-only: GET and HEAD of regular files inside the
// folder, nothing else.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace larivex {

class PlayServer {
 public:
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

  // Accepts requests until Stop(); call after Bind().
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
  class Http;

  std::string folder_;
  std::string realFolder_;
  std::unique_ptr<Http> http_;
  int port_ = -1;
  std::string error_;
};

}  // namespace larivex
