// The stage of the day's conversations: a conversation asked for while another plays starts from
// its own first line on a fresh player, the one before ends there (its player goes, its voice
// falls silent even when the new first line has none), a "next" that comes before the new first
// line shows is not taken as a step, and the panel hides after the last line.
#include "systems/learning/DialogStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

constexpr float kFrame = 0.25f;  // exact in binary

DialogData Conversation(std::vector<std::pair<std::string, std::string>> lines) {
  DialogData data;
  for (auto& [name, clip] : lines) {
    DialogLine line;
    line.speakerSide = CharacterSide::Right;
    line.characterName = name;
    line.dialogText = "Halo.";
    line.voiceClip = clip;
    data.dialogLines.push_back(line);
  }
  return data;
}

class DialogStageTest : public ::testing::Test {
 protected:
  DialogStageTest() {
    HeadlessMedia::ClearLengths();
    Engine::Batch batch(engine);
    panel = &engine.CreateObject("Dialog");
    stage = &engine.CreateObject("Conversations").AddComponent<DialogStage>();
    stage->panel = panel;
    stage->characterLeftObject = &panel->CreateChild("Left");
    stage->characterRightObject = &panel->CreateChild("Right");
    stage->characterLeftImage = &stage->characterLeftObject->AddComponent<Image>();
    stage->characterRightImage = &stage->characterRightObject->AddComponent<Image>();
    stage->nameText = &panel->CreateChild("Name").AddComponent<Text>();
    Object& line = panel->CreateChild("Line");
    stage->dialogText = &line.AddComponent<Text>();
    stage->typewriter = &line.AddComponent<Typewriter>();
    stage->typewriter->charactersPerSecond = 4.0f;  // a letter a frame
    voice = &panel->CreateChild("Voice").AddComponent<AudioSource>();
    stage->voiceSource = voice;
    panel->SetActive(false);
  }
  ~DialogStageTest() override { HeadlessMedia::ClearLengths(); }

  void Frame() { engine.RunFrame(kFrame); }
  // On by lines lines, two taps a line: one completes the line, one moves on.
  void Advance(int lines) {
    for (int tap = 0; tap < 2 * lines; ++tap) {
      stage->OnNextButtonClicked();
      Frame();
    }
  }
  int Count(const std::string& line) {
    const std::vector<std::string> lines = log.Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> Players() {
    std::vector<std::string> names;
    for (const auto& child : stage->object().children()) names.push_back(child->name());
    return names;
  }
  const std::string& Name() { return stage->nameText->text(); }

  HeadlessPlatform platform;
  CaptureLogSink log;
  Engine engine;
  Object* panel = nullptr;
  DialogStage* stage = nullptr;
  AudioSource* voice = nullptr;
};

TEST_F(DialogStageTest, ASecondConversationStartsFromItsFirstLineAndEndsTheFirst) {
  const DialogData opening = Conversation({{"Bu Sari", ""}, {"Kamu", ""}, {"Bu Sari", ""}});
  const DialogData clinic = Conversation({{"Ana", ""}, {"Perawat", ""}});
  stage->Play(opening);
  EXPECT_TRUE(panel->activeSelf());
  Frame();
  Advance(1);
  ASSERT_EQ(Name(), "Kamu");

  stage->Play(clinic);
  Frame();
  EXPECT_EQ(Name(), "Ana");
  EXPECT_EQ(stage->player()->lineIndex(), 1);
  EXPECT_EQ(stage->player()->dialogData, &clinic);
  EXPECT_EQ(Players(), (std::vector<std::string>{"Conversation"}));

  Advance(1);
  EXPECT_EQ(Name(), "Perawat");
  stage->OnNextButtonClicked();  // completes the last line
  Frame();
  EXPECT_EQ(Count("Dialog selesai"), 0);
  stage->OnNextButtonClicked();
  Frame();
  EXPECT_EQ(Count("Dialog selesai"), 1);  // the clinic's; the opening's player is gone
  EXPECT_FALSE(panel->activeSelf());

  // Played again, the same conversation starts over.
  stage->Play(clinic);
  Frame();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Name(), "Ana");
  EXPECT_EQ(stage->player()->lineIndex(), 1);
}

TEST_F(DialogStageTest, ANewConversationSilencesTheVoiceOfTheOneBefore) {
  HeadlessMedia::SetLength("voices/a-01.m4a", 10.0);
  const DialogData first = Conversation({{"Bu Sari", "voices/a-01.m4a"}});
  const DialogData silent = Conversation({{"Ana", ""}});
  stage->Play(first);
  Frame();
  Frame();
  ASSERT_TRUE(voice->isPlaying());
  stage->Play(silent);
  Frame();
  EXPECT_EQ(Name(), "Ana");
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(DialogStageTest, ANextBeforeTheFirstLineShowsIsNotAStep) {
  const DialogData clinic = Conversation({{"Ana", ""}, {"Perawat", ""}});
  stage->OnNextButtonClicked();  // nothing plays yet
  stage->Play(clinic);
  stage->OnNextButtonClicked();
  Frame();
  EXPECT_EQ(Name(), "Ana");
  EXPECT_EQ(stage->player()->lineIndex(), 1);
}

}  // namespace
}  // namespace larivex
