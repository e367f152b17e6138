#include "platform/log/Log.h"

#include <algorithm>

namespace larivex {
namespace {

std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> sinks;
  return sinks;
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
  // A line no sink reads (the browser's info lines, one a walking frame) costs no copy.
  if (!Wanted(level)) return;
  // A sink may remove itself while writing; work on a copy of the list.
  const std::vector<LogSink*> sinks = Sinks();
  for (LogSink* sink : sinks) sink->Write(level, line);
}

bool Log::Wanted(LogLevel level) {
  return std::any_of(Sinks().begin(), Sinks().end(),
                     [level](const LogSink* sink) { return sink->Wants(level); });
}

void Log::AddSink(LogSink* sink) {
  auto& sinks = Sinks();
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

CaptureLogSink::CaptureLogSink() {
  Log::AddSink(this);
}
CaptureLogSink::~CaptureLogSink() {
  Log::RemoveSink(this);
}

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
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.line == line; }));
}

}  // namespace larivex
