// `larivex sim` on any script, against the game's own scenes and content: a bad line is
// reported, never a crash. Frame counts are kept small so each run stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "scenes/GameScenes.h"

namespace {

using namespace larivex;

ContentLibrary* content = nullptr;

// Frames a "frames" or "seconds" line would run; large for one that cannot be read.
double FramesAsked(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string command;
  double amount = 0.0, step = 1.0 / 60.0;
  words >> command >> amount;
  if (!(words >> step)) step = 1.0 / 60.0;
  if (command == "frames") return amount;
  if (step <= 0.0) return 1e9;
  return amount / step;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterAllRecords();
  content = new ContentLibrary();
  content->LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string script;
  size_t start = 0;
  int lines = 0;
  while (start < input.size() && lines < 64) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    ++lines;
    const double frames = FramesAsked(line);
    if (!(frames <= 600.0)) continue;
    script.append(line);
    script += '\n';
  }
  HeadlessPlatform platform;
  Engine engine;
  engine.SetContent(content);
  RegisterGameScenes(engine);
  std::ostringstream out, err;
  SimRunner runner(engine, out, err);
  runner.EndOnQuit(&platform);
  engine.LoadSceneNow(kFirstScene);
  std::istringstream lines_(script);
  const int result = runner.Run(lines_, "fuzz");
  if (result != SimRunner::kPassed && result != SimRunner::kExpectationFailed &&
      result != SimRunner::kBadScript) {
    std::abort();
  }
  return 0;
}
