/*
 * Opens the file for appending and closes it on destruction; if opening failed, Write drops its
 * lines.
 */
#include "platform/headless/FileLogSink.h"

namespace larivex {

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
  if (file_ == nullptr) return;
  if (level == LogLevel::Error) std::fputs("error: ", file_);
  // Written by length, since a string_view need not end in a null.
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
}

}  // namespace larivex
