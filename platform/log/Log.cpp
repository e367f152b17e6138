#include "platform/log/Log.h"

#include <algorithm>

namespace larivex {
namespace {

std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> sinks;
  return sinks;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  // A sink may remove itself while writing; work on a copy of the list.
  const std::vector<LogSink*> sinks = Sinks();
  for (LogSink* sink : sinks) sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
  auto& sinks = Sinks();
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
  if (level == LogLevel::Error) std::fputs("error: ", stderr);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
  if (file_ == nullptr) return;
  if (level == LogLevel::Error) std::fputs("error: ", file_);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
}

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
  entries_.push_back({level, std::string(line)});
}

std::vector<std::string> CaptureLogSink::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& entry : entries_) lines.push_back(entry.line);
  return lines;
}

int CaptureLogSink::Count(std::string_view line) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.line == line; }));
}

}  // namespace larivex
