/*
 * Checks how the log routes lines. A line passes if at least one registered sink wants its level,
 * and it then goes to all registered sinks, including those that did not ask for that level. The
 * sinks defined here register in their constructor and unregister in their destructor, so the
 * blocks in the tests decide who is listening. The first test expects no interested sink at its
 * start, so one left registered by other code would make it fail.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace larivex {
namespace {

// Reads errors only, as a sink that hides the developer's chatter would.
class ErrorsOnlySink : public LogSink {
 public:
  ErrorsOnlySink() { Log::AddSink(this); }
  ~ErrorsOnlySink() override { Log::RemoveSink(this); }
  void Write(LogLevel level, std::string_view line) override {
    // Wants does not shield this sink: an Info line arrives here as soon as another sink wants
    // Info, so it has to be filtered again.
    if (level == LogLevel::Error) lines.emplace_back(line);
  }
  bool Wants(LogLevel level) const override { return level == LogLevel::Error; }
  std::vector<std::string> lines;
};

TEST(LogTest, LinesAreWantedOnlyWhenSomeSinkReadsTheirLevel) {
  EXPECT_FALSE(Log::Wanted(LogLevel::Info));
  EXPECT_FALSE(Log::Wanted(LogLevel::Error));
  {
    ErrorsOnlySink errors;
    EXPECT_FALSE(Log::Wanted(LogLevel::Info));
    EXPECT_TRUE(Log::Wanted(LogLevel::Error));
    {
      CaptureLogSink everything;
      EXPECT_TRUE(Log::Wanted(LogLevel::Info));
      EXPECT_TRUE(Log::Wanted(LogLevel::Error));
    }
    EXPECT_FALSE(Log::Wanted(LogLevel::Info));
  }
  EXPECT_FALSE(Log::Wanted(LogLevel::Error));
}

// Hands every line on, whatever it says it reads.
class EverythingRecordedSink : public LogSink {
 public:
  // wantsInfo_ is set before the sink is registered, so Wants can answer from the first line on.
  explicit EverythingRecordedSink(bool wantsInfo) : wantsInfo_(wantsInfo) { Log::AddSink(this); }
  ~EverythingRecordedSink() override { Log::RemoveSink(this); }
  void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
  bool Wants(LogLevel level) const override { return level == LogLevel::Error || wantsInfo_; }
  std::vector<std::string> lines;

 private:
  bool wantsInfo_;
};

TEST(LogTest, ALevelNoSinkReadsReachesNoneAndOneSomeSinkReadsReachesAll) {
  EverythingRecordedSink errorsOnly(false);
  // This sink would record the line if it got it, so its absence shows that Write was not called.
  Log::Info("unread");
  Log::Error("read");
  EXPECT_EQ(errorsOnly.lines, std::vector<std::string>{"read"});
  {
    EverythingRecordedSink everything(true);
    Log::Info("now read");
    EXPECT_EQ(everything.lines, std::vector<std::string>{"now read"});
  }
  EXPECT_EQ(errorsOnly.lines, (std::vector<std::string>{"read", "now read"}));
}

TEST(LogTest, EverySinkGetsEveryLineInOrder) {
  CaptureLogSink first;
  CaptureLogSink second;
  Log::Info("eins");
  Log::Error("zwei");
  for (const CaptureLogSink* sink : {&first, &second}) {
    ASSERT_EQ(sink->entries().size(), 2u);
    EXPECT_EQ(sink->entries()[0].level, LogLevel::Info);
    EXPECT_EQ(sink->entries()[0].line, "eins");
    EXPECT_EQ(sink->entries()[1].level, LogLevel::Error);
    EXPECT_EQ(sink->entries()[1].line, "zwei");
  }
}

}  // namespace
}  // namespace larivex
