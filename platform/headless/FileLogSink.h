// Appends each log line to a file, errors prefixed "error: " (buffered: walking writes several
// lines a frame).
#pragma once

#include <cstdio>
#include <string>

#include "platform/log/Log.h"

namespace larivex {

class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;
  bool ok() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace larivex
