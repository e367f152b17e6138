/*
 * Write appends to a bounded deque and counts the unread lines at its tail, so TakeNew joins just
 * that tail.
 */
#include "platform/web/WebLogSink.h"

namespace larivex {

void WebLogSink::Write(LogLevel level, std::string_view line) {
  if (!Wants(level)) return;
  std::string entry = level == LogLevel::Error ? "error: " : "";
  entry += line;
  lines_.push_back(std::move(entry));
  if (lines_.size() > kKeptLines) lines_.pop_front();
  // The count stops at the lines kept: 600 written unread leave 500, so TakeNew's start index
  // cannot go below zero.
  if (unread_ < lines_.size()) ++unread_;
  if (level == LogLevel::Error && onError_) onError_(line);
}

std::string WebLogSink::Text() const {
  return Join(0);
}

std::string WebLogSink::TakeNew() {
  std::string text = Join(lines_.size() - unread_);
  unread_ = 0;
  return text;
}

std::string WebLogSink::Join(std::size_t first) const {
  std::string text;
  for (std::size_t i = first; i < lines_.size(); ++i) {
    if (i > first) text += '\n';
    text += lines_[i];
  }
  return text;
}

}  // namespace larivex
