// Frame cost of the game's logic, headless: one MainScene frame, and a whole game day
// (600 s at 60 frames a second) with the log going to a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/PlayerManager.h"
#include "Scripts/Quest/QuestManager.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/FileLogSink.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "scenes/GameScenes.h"
#include "systems/day/DayEnd.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ten walking quests, so every walking frame feeds a full list.
std::vector<QuestData> WalkQuests() {
  std::vector<QuestData> quests(10);
  for (size_t i = 0; i < quests.size(); ++i) {
    quests[i].questTitle = "Jalan " + std::to_string(i + 1);
    quests[i].goalType = QuestGoalType::WalkTime;
    quests[i].targetValue = 1e9f;
  }
  return quests;
}

// The game's own content, so the day has its places, panels and texts as a student sees them.
const ContentLibrary& GameContent() {
  static const ContentLibrary* content = [] {
    RegisterAllRecords();
    auto* library = new ContentLibrary();
    library->LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content");
    return library;
  }();
  return *content;
}

// Plays the start screen as a student does and returns once the day has begun, the quest
// list built with the given quests instead of the content's.
void StartDay(Engine& engine, const std::vector<QuestData>& quests) {
  PlayerManager::Instance = nullptr;
  engine.SetContent(&GameContent());
  RegisterGameScenes(engine);
  engine.LoadSceneNow("StartScene");
  engine.Find("NameInput")->GetComponent<InputField>()->UserSetText("Ana");
  Button* start = engine.Find("StartButton")->GetComponent<Button>();
  engine.PostUiEvent([start] { start->Click(); });
  engine.RunFrame(kFrame);
  if (engine.sceneName() != "MainScene") std::abort();
  QuestManager* manager = engine.Find("GameSystems")->GetComponent<QuestManager>();
  for (const QuestData& quest : quests) manager->AddQuest(&quest);
  // The day in play is measured: its end by the clock would stop the clock and the student.
  engine.Find("GameSystems")->GetComponent<DayEnd>()->SetEnabled(false);
  engine.RunFrame(kFrame);
}

void MainSceneFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  Engine engine;
  StartDay(engine, {});
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(MainSceneFrame);

// The day begun with the given quests and the student walking at full speed.
void StartWalking(HeadlessPlatform& platform, Engine& engine,
                  const std::vector<QuestData>& quests) {
  StartDay(engine, quests);
  platform.input().forward = true;
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);  // up to walking speed
}

// The budget's case: the student walks (ten walk quests fed every frame, a dozen log lines).
void MainSceneFrameWalkingTenQuests(benchmark::State& state) {
  const std::vector<QuestData> quests = WalkQuests();
  HeadlessPlatform platform;
  Engine engine;
  StartWalking(platform, engine, quests);
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(MainSceneFrameWalkingTenQuests);

// The same frame as a browser runs it: between two frames the page's style, layout and
// drawing have had the caches, so the game's objects come from memory. This, not the hot loop
// above, is what the browser's frame time follows.
void MainSceneFrameWalkingColdCache(benchmark::State& state) {
  const std::vector<QuestData> quests = WalkQuests();
  HeadlessPlatform platform;
  Engine engine;
  StartWalking(platform, engine, quests);
  std::vector<char> elsewhere(64 << 20);  // beyond any last-level cache
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
    benchmark::ClobberMemory();
    state.ResumeTiming();
    engine.RunFrame(kFrame);
  }
}
BENCHMARK(MainSceneFrameWalkingColdCache)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The tap on "Mulai": the day's scene built and its first frame run, every component started.
void StartOfDay(benchmark::State& state) {
  HeadlessPlatform platform;
  for (auto _ : state) {
    Engine engine;
    StartDay(engine, {});
  }
}
BENCHMARK(StartOfDay)->Unit(benchmark::kMicrosecond);

void WholeDayWithFileLog(benchmark::State& state) {
  const std::string path = "/tmp/larivex-bench-day.log";
  for (auto _ : state) {
    FileLogSink sink(path);
    HeadlessPlatform platform({.log = &sink});
    Engine engine;
    StartDay(engine, {});
    // The student walks the whole day: every frame writes the walking lines to the file.
    platform.input().forward = true;
    for (int frame = 0; frame < 600 * 60; ++frame) engine.RunFrame(kFrame);
  }
  std::remove(path.c_str());
}
BENCHMARK(WholeDayWithFileLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace larivex

BENCHMARK_MAIN();
