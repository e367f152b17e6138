// The day's sound effects: each moment (a helping, a right and a wrong answer, a finished quest,
// the day's end) starts its own sound once; what happens in one frame is heard as the moment
// that matters most; a moment without a sound leaves the frame to the others; the switched off
// game starts none. The day's record names each sound; one that is not in the content folder
// is a warning naming its field, and the day keeps the rest.
#include "systems/sound/DaySounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/media/AudioListener.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneContent.h"
#include "tests/game/QuizPanelFixture.h"

namespace larivex {
namespace {

// Every sound started, by its clip, in order.
std::vector<std::string> started;

// Plays nothing; notes each start of its clip.
class RecordingMedia : public MediaBackend {
 public:
  void Load(const std::string& path) override { path_ = path; }
  void Play() override { started.push_back(path_); }
  void Pause() override {}
  void Seek(double) override {}
  void SetLooping(bool) override {}
  void SetVolume(float) override {}
  void Advance(double) override {}
  bool playing() const override { return false; }
  double position() const override { return 0.0; }
  double length() const override { return 0.0; }
  std::vector<MediaEvent> TakeEvents() override { return {}; }

 private:
  std::string path_;
};

Platform Recording() {
  Platform services;
  services.media = [](MediaKind) -> std::unique_ptr<MediaBackend> {
    return std::make_unique<RecordingMedia>();
  };
  return services;
}

using Clips = std::vector<std::string>;

class DaySoundsTest : public QuizPanelFixture {
 protected:
  DaySoundsTest() {
    started.clear();
    Object& effects = engine.CreateObject("Sounds");
    events = &effects.AddComponent<DayEvents>();
    sounds = &effects.AddComponent<DaySounds>();
    sounds->events = events;
    sounds->quizzes = manager;
    sounds->quests = questManager;
    sounds->source = &effects.AddComponent<AudioSource>();
    sounds->clips = {"sounds/makan.m4a", "sounds/benar.m4a", "sounds/salah.m4a", "sounds/misi.m4a",
                     "sounds/hari-selesai.m4a"};
    engine.RunFrame(kFrame);  // its first frame: it starts listening
  }
  ~DaySoundsTest() override { AudioListener::SetVolume(1.0f); }

  // Starts the quiz and picks option pick, as the player does.
  void Answer(int pick) {
    manager->StartQuiz(&quiz);
    ASSERT_TRUE(buttons[pick]->Click());
  }
  void Eat() { events->OnFoodEaten.Invoke(apple); }
  void FinishWalk() { questManager->AddProgress(QuestGoalType::WalkTime, 100.0f); }
  // What was started over a few frames after what the test did.
  Clips Heard() {
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
    return std::exchange(started, {});
  }

  ScopedPlatform platform{Recording()};
  FoodData apple;
  QuizData quiz = Quiz("Makanan mana yang indeks glikemiknya paling rendah?",
                       {"Roti tawar", "Apel", "Nasi putih"}, 1);
  DayEvents* events = nullptr;
  DaySounds* sounds = nullptr;
};

TEST_F(DaySoundsTest, EachMomentStartsItsOwnSoundOnce) {
  struct Step {
    const char* what;
    std::function<void()> happen;
    Clips heard;
  } const steps[] = {
      {"a helping", [this] { Eat(); }, {"sounds/makan.m4a"}},
      {"a right answer", [this] { Answer(1); }, {"sounds/benar.m4a"}},
      {"a wrong answer", [this] { Answer(0); }, {"sounds/salah.m4a"}},
      {"a finished quest", [this] { FinishWalk(); }, {"sounds/misi.m4a"}},
      {"the day's end", [this] { events->OnDayEnded.Invoke(); }, {"sounds/hari-selesai.m4a"}},
      {"a helping again", [this] { Eat(); }, {"sounds/makan.m4a"}},
      {"nothing", [] {}, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.happen();
    EXPECT_EQ(Heard(), step.heard);
  }
  EXPECT_EQ(sounds->played(), 6);
  for (const LogEntry& entry : log.entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.line;
}

TEST_F(DaySoundsTest, OneFrameIsHeardAsTheMomentThatMattersMost) {
  struct Case {
    const char* what;
    std::function<void()> happen;
    Clips heard;
  } const cases[] = {
      {"a helping that finishes a quest",
       [this] {
         Eat();
         FinishWalk();
       },
       {"sounds/misi.m4a"}},
      {"the same, told the other way round",
       [this] {
         FinishWalk();
         Eat();
       },
       {"sounds/misi.m4a"}},
      {"a right answer that finishes a quest",
       [this] {
         sugarQuest.targetValue = kFrame;  // one right answer's frame finishes it
         Answer(1);
       },
       {"sounds/misi.m4a"}},
      {"the day's end that finishes the last quest",
       [this] {
         events->OnDayEnded.Invoke();
         FinishWalk();
       },
       {"sounds/hari-selesai.m4a"}},
      {"two helpings",
       [this] {
         Eat();
         Eat();
       },
       {"sounds/makan.m4a"}},
      {"a helping, then an answer",
       [this] {
         Eat();
         Answer(0);
       },
       {"sounds/salah.m4a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Quests of its own to finish.
    questManager->AddQuest(&sugarQuest);
    questManager->AddQuest(&walkQuest);
    c.happen();
    EXPECT_EQ(Heard(), c.heard);
  }
}

TEST_F(DaySoundsTest, AMomentWithoutASoundLeavesTheFrameToTheOthers) {
  sounds->clips.questDone = "";
  Eat();
  FinishWalk();
  EXPECT_EQ(Heard(), Clips{"sounds/makan.m4a"});
  questManager->AddQuest(&walkQuest);
  FinishWalk();
  EXPECT_TRUE(questManager->activeQuests.back()->completed);
  EXPECT_EQ(Heard(), Clips{});
}

TEST_F(DaySoundsTest, TheSwitchedOffGameStartsNone) {
  AudioListener::SetVolume(0.0f);
  Eat();
  Answer(1);
  events->OnDayEnded.Invoke();
  EXPECT_EQ(Heard(), Clips{});
  EXPECT_EQ(sounds->played(), 0);
  // Switched on again, nothing told while it was off comes late; the next moment is heard.
  AudioListener::SetVolume(1.0f);
  EXPECT_EQ(Heard(), Clips{});
  Answer(0);
  EXPECT_EQ(Heard(), Clips{"sounds/salah.m4a"});
}

TEST_F(DaySoundsTest, WithoutASourceTheDayIsSilentAndSaysSoOnce) {
  DaySounds& unwired = engine.CreateObject("Unwired").AddComponent<DaySounds>();
  unwired.events = events;
  unwired.clips.eat = "sounds/makan.m4a";
  engine.RunFrame(kFrame);
  started.clear();
  Eat();
  Eat();
  EXPECT_EQ(Heard(), Clips{"sounds/makan.m4a"}) << "only the wired one";
  EXPECT_EQ(log.Count("DaySounds on Unwired: needs 'source' set in the scene; until then the day "
                      "is silent"),
            1);
}

// The day's record names the sounds; one that is not in the content folder, or outside it, is
// a warning with its field, and the day keeps everything else; what is no sound at all is
// refused.
TEST(DaySoundsContentTest, TheDaysRecordNamesItsSoundsAndWarnsOfOneThatIsNotThere) {
  RegisterAllRecords();
  char pattern[] = "/tmp/larivex-sounds-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  ASSERT_FALSE(folder.empty());
  std::filesystem::create_directories(folder + "/sounds");
  std::ofstream(folder + "/sounds/makan.m4a") << "m4a";
  const auto day = [](const char* sounds) {
    return std::string("{\"kind\": \"Larivex/Scene/Main\",\n\"places\": [\"places/a.json\"],\n") +
           "\"sounds\": " + sounds + "}";
  };

  struct Case {
    const char* what;
    const char* sounds;   // on the file's third line
    const char* warned;   // nullptr: none
    const char* refused;  // nullptr: the record loads
  } const cases[] = {
      {"a sound that is there", R"({"eat": "sounds/makan.m4a"})", nullptr, nullptr},
      {"a sound that is not there",
       R"({"eat": "sounds/makan.m4a", "questDone": "sounds/misi.m4a"})",
       "sounds.questDone: no media file 'sounds/misi.m4a' in the content folder", nullptr},
      {"a sound outside the folder", R"({"wrong": "../salah.m4a"})",
       "sounds.wrong: media path '../salah.m4a' must be relative to the content folder", nullptr},
      {"a moment the day does not have", R"({"lunch": "sounds/makan.m4a"})", nullptr,
       "sounds.lunch: unknown field"},
      {"a list, not the moments", R"(["sounds/makan.m4a"])", nullptr,
       "sounds: expected an object, found a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentLibrary library;
    library.SetMediaFolder(folder);
    EXPECT_EQ(library.LoadText("scenes/main.json", day(c.sounds)), c.refused == nullptr);
    const auto& reported = c.refused != nullptr ? library.errors() : library.warnings();
    const char* expected = c.refused != nullptr ? c.refused : c.warned;
    if (expected == nullptr) {
      EXPECT_TRUE(library.warnings().empty());
      EXPECT_TRUE(library.errors().empty());
    } else {
      ASSERT_EQ(reported.size(), 1u);
      const std::string said = reported[0].ToString();
      EXPECT_NE(said.find("scenes/main.json:3"), std::string::npos) << said;
      EXPECT_NE(said.find(expected), std::string::npos) << said;
    }
    if (c.refused != nullptr) continue;
    // Warned or not, the day keeps its places and the sounds as written.
    const MainSceneContent* loaded = library.Get<MainSceneContent>("scenes/main.json");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->places, std::vector<std::string>{"places/a.json"});
  }
  // Without a folder to look in (the browser's bundle), only the path itself is checked.
  ContentLibrary bundled;
  ASSERT_TRUE(bundled.LoadText("scenes/main.json",
                               day(R"({"questDone": "sounds/misi.m4a", "wrong": "a/../b.m4a"})")));
  ASSERT_EQ(bundled.warnings().size(), 1u);
  EXPECT_NE(bundled.warnings()[0].ToString().find("sounds.wrong: media path 'a/../b.m4a'"),
            std::string::npos);

  ContentLibrary library;
  library.SetMediaFolder(folder);
  ASSERT_TRUE(library.LoadText("scenes/main.json", day(R"({"eat": "sounds/makan.m4a"})")));
  const DaySoundClips& clips = library.Get<MainSceneContent>("scenes/main.json")->sounds;
  EXPECT_EQ(clips.eat, "sounds/makan.m4a");
  EXPECT_EQ(clips.right + clips.wrong + clips.questDone + clips.dayEnd, "");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace larivex
