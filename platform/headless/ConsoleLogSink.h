// Writes each log line to a stream as it is written, prefixed "log: " or "error: ", so a
// simulator run shows the game's log in order with its own output.
#pragma once

#include <iosfwd>

#include "platform/log/Log.h"

namespace larivex {

class ConsoleLogSink : public LogSink {
 public:
  explicit ConsoleLogSink(std::ostream& out) : out_(out) {}
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::ostream& out_;
};

}  // namespace larivex
