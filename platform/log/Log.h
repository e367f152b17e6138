// The developer log: one line of plain text per message, at info or error level.
// Messages go to every registered sink in order; with no sink they are dropped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace larivex {

enum class LogLevel { Info, Error };

// Receives every line written while registered.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
  // Whether lines of this level are read at all; a sink that drops them says so, and a hot
  // path that asks Log::Wanted first never builds them.
  virtual bool Wants(LogLevel /*level*/) const { return true; }
};

class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  // Whether a line of this level would reach any sink. A line built from numbers every frame
  // is worth building only then.
  static bool Wanted(LogLevel level);

  // Listeners beside the platform's sink (platform/platform.h), such as a test's capture.
  // Not owned; a sink must be removed before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
};

struct LogEntry {
  LogLevel level;
  std::string line;
};

// Keeps every line in memory so a test reads exactly what the game wrote.
// Registers itself on construction and unregisters on destruction.
class CaptureLogSink : public LogSink {
 public:
  CaptureLogSink();
  ~CaptureLogSink() override;
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Write(LogLevel level, std::string_view line) override;
  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> Lines() const;  // the text of every entry, in order
  int Count(std::string_view line) const;  // entries whose text equals line
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace larivex
