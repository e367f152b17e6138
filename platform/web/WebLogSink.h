// The browser's log: the last lines kept in a ring for the developer overlay and the browser
// tests, and errors handed on at once (to the browser console). Info lines are kept only when
// asked for; otherwise the sink does not want them, so the game never builds them (walking
// writes several a frame). They never reach the console.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace larivex {

class WebLogSink : public LogSink {
 public:
  static constexpr std::size_t kKeptLines = 500;
  using ErrorHandler = std::function<void(std::string_view line)>;

  explicit WebLogSink(ErrorHandler onError = nullptr, bool keepInfo = true)
      : onError_(std::move(onError)), keepInfo_(keepInfo) {}

  void Write(LogLevel level, std::string_view line) override;
  bool Wants(LogLevel level) const override { return level == LogLevel::Error || keepInfo_; }

  // The kept lines, oldest first, one per line; errors start "error: ".
  std::string Text() const;
  // The lines written since the last call that are still kept, in the same form.
  std::string TakeNew();
  std::size_t size() const { return lines_.size(); }

 private:
  std::string Join(std::size_t first) const;

  ErrorHandler onError_;
  bool keepInfo_;
  std::deque<std::string> lines_;
  std::size_t unread_ = 0;
};

}  // namespace larivex
