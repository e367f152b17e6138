// The bundle of services: what a back end installs is what the game reaches, a scope puts the
// platform before it back, and the log's platform sink is swapped rather than added to.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/media/MediaBackend.h"

namespace larivex {
namespace {

// Does not register itself; lines reach it only while it is the log of the installed platform.
class LinesSink : public LogSink {
 public:
  void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(PlatformTest, ScopeInstallsEveryServiceAndPutsTheOneBeforeBack) {
  // Declared before the scopes because the platforms hold plain pointers to them, so they have to
  // live longer than the installation.
  LinesSink outerLog, innerLog;
  InputState outerInput, innerInput;
  int outerQuits = 0, innerQuits = 0;
  Platform outer;
  outer.log = &outerLog;
  outer.input = &outerInput;
  outer.quit = [&] { ++outerQuits; };
  ScopedPlatform installedOuter(outer);
  {
    Platform inner;
    inner.log = &innerLog;
    inner.input = &innerInput;
    inner.quit = [&] { ++innerQuits; };
    ScopedPlatform installedInner(inner);
    Log::Info("inner");
    InputState::Current().forward = true;
    Platform::Quit();
  }
  Log::Info("outer");
  Platform::Quit();

  // Each sink holds just the line of its own scope. If the inner sink were added instead of
  // swapped in, outerLog would hold both.
  EXPECT_EQ(innerLog.lines, std::vector<std::string>{"inner"});
  EXPECT_EQ(outerLog.lines, std::vector<std::string>{"outer"});
  EXPECT_TRUE(innerInput.forward);
  EXPECT_FALSE(outerInput.forward);
  EXPECT_EQ(&InputState::Current(), &outerInput);
  EXPECT_EQ(innerQuits, 1);
  EXPECT_EQ(outerQuits, 1);
}

TEST(PlatformTest, WithoutMediaAMediumFailsInsteadOfWaitingForever) {
  // A default Platform brings no media back end. The braces keep the line from being read as a
  // function declaration.
  ScopedPlatform none{Platform{}};
  std::unique_ptr<MediaBackend> media = MediaBackend::Make(MediaKind::kVideo);
  media->Load("videos/gula-darah.mp4");
  media->Play();
  media->Advance(1.0);
  // Exactly one failure: Play and Advance after the failed load must not report another.
  EXPECT_EQ(media->TakeEvents(), std::vector<MediaEvent>{MediaEvent::kFailed});
  EXPECT_FALSE(media->playing());
  EXPECT_EQ(media->length(), 0.0);
}

TEST(PlatformTest, HeadlessTwinNotesAQuitAndOwnsItsInputAndStore) {
  // Constructing the twin is enough to install it; no ScopedPlatform is needed.
  HeadlessPlatform platform;
  EXPECT_EQ(&InputState::Current(), &platform.input());
  EXPECT_EQ(&PreferenceStore::Current(), &platform.preferences());
  EXPECT_FALSE(platform.quitRequested());
  Platform::Quit();
  EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace larivex
