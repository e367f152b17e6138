/*
 * Writes one newline-ended line per call, with "log: " for levels other than Error.
 */
#include "platform/headless/ConsoleLogSink.h"

#include <ostream>

namespace larivex {

void ConsoleLogSink::Write(LogLevel level, std::string_view line) {
  out_ << (level == LogLevel::Error ? "error: " : "log: ") << line << '\n';
}

}  // namespace larivex
