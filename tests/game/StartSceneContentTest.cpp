// The start screen says what content/scenes/start.json says, and still works without it.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/StartGameFlow.h"

namespace larivex {
namespace {

// A test puts its record into the library, or leaves it empty, and then calls Build; texts loaded
// after that come too late for the scene.
class StartSceneContentTest : public ::testing::Test {
 protected:
  StartSceneContentTest() { RegisterAllRecords(); }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Build() {
    engine.SetContent(&library);
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  }
  // The path must name an object that carries a Text, since both lookups are used unchecked.
  std::string TextAt(const char* path) { return engine.Find(path)->GetComponent<Text>()->text(); }

  // The engine holds a pointer to the library, so it is declared after it and destroyed first.
  CaptureLogSink log;
  ContentLibrary library;
  Engine engine;
};

TEST_F(StartSceneContentTest, ShowsTheTextsOfItsRecord) {
  // Loaded from memory under the path the scene asks for, so the test does not depend on the
  // shipped file.
  ASSERT_TRUE(library.LoadText("scenes/start.json", R"({"kind": "Larivex/Scene/Start",
      "title": "Hari Olahraga", "subtitle": "Ayo bergerak!", "nameLabel": "Namamu?",
      "startLabel": "Ayo", "emptyNameText": "Tulis dulu namamu", "quitLabel": "Sudahan"})"));
  Build();
  EXPECT_EQ(TextAt("Canvas/StartPanel/Title"), "Hari Olahraga");
  EXPECT_EQ(TextAt("Canvas/StartPanel/Subtitle"), "Ayo bergerak!");
  EXPECT_EQ(TextAt("Canvas/StartPanel/NameLabel"), "Namamu?");
  EXPECT_EQ(TextAt("Canvas/StartPanel/StartButton/Label"), "Ayo");
  EXPECT_EQ(TextAt("Canvas/StartPanel/QuitButton/Label"), "Sudahan");
  // Read from the flow's field, because the screen shows these words only once a name is refused.
  EXPECT_EQ(engine.Find("Canvas/StartPanel")->GetComponent<StartGameFlow>()->reminderText,
            "Tulis dulu namamu");
  EXPECT_EQ(log.Count("StartScene: no scenes/start.json in the content folder; the start screen "
                      "shows its default texts"),
            0);
}

TEST_F(StartSceneContentTest, WithoutItsRecordShowsTheDefaultsAndSaysSo) {
  Build();
  EXPECT_EQ(TextAt("Canvas/StartPanel/Title"), "Hari Sekolah Larivex");
  EXPECT_EQ(TextAt("Canvas/StartPanel/StartButton/Label"), "Mulai");
  EXPECT_EQ(TextAt("Canvas/StartPanel/QuitButton/Label"), "Keluar");
  // Exactly once: a missing record is reported, but not again for each text.
  EXPECT_EQ(log.Count("StartScene: no scenes/start.json in the content folder; the start screen "
                      "shows its default texts"),
            1);
}

}  // namespace
}  // namespace larivex
