// Frame cost of the game's logic, headless: one MainScene frame, and a whole game day
// (600 s at 60 frames a second) with the log going to a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Scripts/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plays the start screen as a student does and returns once the day has begun.
void StartDay(Engine& engine) {
  PlayerManager::Instance = nullptr;
  RegisterGameScenes(engine);
  engine.LoadSceneNow("StartScene");
  engine.Find("NameInput")->GetComponent<InputField>()->UserSetText("Ana");
  Button* start = engine.Find("StartButton")->GetComponent<Button>();
  engine.PostUiEvent([start] { start->Click(); });
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  if (engine.sceneName() != "MainScene") std::abort();
}

void MainSceneFrame(benchmark::State& state) {
  Engine engine;
  StartDay(engine);
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(MainSceneFrame);

void WholeDayWithFileLog(benchmark::State& state) {
  const std::string path = "/tmp/larivex-bench-day.log";
  for (auto _ : state) {
    FileLogSink sink(path);
    Log::AddSink(&sink);
    {
      Engine engine;
      StartDay(engine);
      for (int frame = 0; frame < 600 * 60; ++frame) engine.RunFrame(kFrame);
    }
    Log::RemoveSink(&sink);
  }
  std::remove(path.c_str());
}
BENCHMARK(WholeDayWithFileLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace larivex

BENCHMARK_MAIN();
