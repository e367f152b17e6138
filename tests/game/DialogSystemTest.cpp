// The dialogue player over a real typewriter and the headless audio: the first line before the
// first frame, figures and faces per side with the defaults, a "next" during typing that only
// completes the text, the voice clips (a line without one lets the last play on), the finish
// steps after the last line and again on every later "next", and the dialogue record as
// `larivex check` reads it.
#include "Scripts/Dialog/DialogSystem.h"

#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/GameRecords.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

// With four letters a second each frame types one. Being exact, it also lets the voice position be
// compared with EXPECT_EQ after a frame.
constexpr float kFrame = 0.25f;  // exact in binary
constexpr const char* kLeftDefault = "images/portraits/siswa.svg";
constexpr const char* kRightDefault = "images/portraits/perawat.svg";

// An empty sprite asks for the side's default face, and an empty clip leaves the voice as it is.
DialogLine Line(CharacterSide side, std::string name, std::string text, std::string sprite = "",
                std::string clip = "") {
  DialogLine line;
  line.speakerSide = side;
  line.characterName = std::move(name);
  line.dialogText = std::move(text);
  line.expressionSprite = std::move(sprite);
  line.voiceClip = std::move(clip);
  return line;
}

constexpr CharacterSide kLeft = CharacterSide::Left;
constexpr CharacterSide kRight = CharacterSide::Right;

// The dialogue panel as a scene wires it; the player is added by each test, after its lines.
class DialogSystemTest : public ::testing::Test {
 protected:
  DialogSystemTest() {
    // The clip lengths are static and shared between tests, so they are cleared here and again in
    // the destructor.
    HeadlessMedia::ClearLengths();
    Engine::Batch batch(engine);
    Object& panel = engine.CreateObject("Dialog");
    left = &panel.CreateChild("Left");
    right = &panel.CreateChild("Right");
    leftImage = &left->CreateChild("Face").AddComponent<Image>();
    rightImage = &right->CreateChild("Face").AddComponent<Image>();
    name = &panel.CreateChild("Name").AddComponent<Text>();
    Object& box = panel.CreateChild("Text");
    text = &box.AddComponent<Text>();
    typewriter = &box.AddComponent<Typewriter>();
    typewriter->charactersPerSecond = 4.0f;  // a letter a frame
    voice = &panel.CreateChild("Voice").AddComponent<AudioSource>();
    leftImage->SetSprite("before-left.svg");
    rightImage->SetSprite("before-right.svg");
  }
  ~DialogSystemTest() override { HeadlessMedia::ClearLengths(); }

  // Wires a player to the panel; its Start comes with the next frame.
  DialogSystem& AddPlayer(std::vector<DialogLine> lines, std::string sceneName = "") {
    // The player gets a pointer to this member, so the lines live as long as the fixture. A second
    // call in one test would change the lines of the first player too.
    data.dialogLines = std::move(lines);
    Engine::Batch batch(engine);
    DialogSystem& player = engine.CreateObject("DialogSystem").AddComponent<DialogSystem>();
    player.characterLeftObject = left;
    player.characterRightObject = right;
    player.characterLeftImage = leftImage;
    player.characterRightImage = rightImage;
    player.nameText = name;
    player.dialogText = text;
    player.voiceSource = voice;
    player.leftDefaultSprite = kLeftDefault;
    player.rightDefaultSprite = kRightDefault;
    player.dialogData = &data;
    player.typewriter = typewriter;
    player.SceneName = std::move(sceneName);
    player.OnDialogFinished.AddSceneListener([] { Log::Info("finished: first"); });
    player.OnDialogFinished.AddSceneListener([] { Log::Info("finished: second"); });
    return player;
  }
  void Frame() { engine.RunFrame(kFrame); }

  // Stays above the engine: members are destroyed in reverse order, so the platform outlives the
  // components that use it.
  HeadlessPlatform platform;
  CaptureLogSink log;
  Engine engine;
  DialogData data;
  Object* left = nullptr;
  Object* right = nullptr;
  Image* leftImage = nullptr;
  Image* rightImage = nullptr;
  Text* name = nullptr;
  Text* text = nullptr;
  Typewriter* typewriter = nullptr;
  AudioSource* voice = nullptr;
};

TEST_F(DialogSystemTest, ShowsTheFirstLineBeforeTheFirstFrame) {
  DialogSystem& player = AddPlayer(
      {Line(kLeft, "Ana", "Halo", "images/portraits/senyum.svg"), Line(kRight, "Bu Sari", "Ya")});
  // lineIndex is the line to show next: 0 before the start, 1 once the first line is up.
  EXPECT_EQ(player.lineIndex(), 0);
  // A frame of no time runs the start without typing a letter, so the full text is set while the
  // visible text is still empty.
  engine.RunFrame(0.0f);
  EXPECT_EQ(name->text(), "Ana");
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  EXPECT_EQ(leftImage->sprite(), "images/portraits/senyum.svg");
  EXPECT_EQ(rightImage->sprite(), "before-right.svg");
  EXPECT_EQ(typewriter->fullText(), "Halo");
  EXPECT_EQ(typewriter->visibleText(), "");
  EXPECT_TRUE(player.typing());
  EXPECT_EQ(player.lineIndex(), 1);
}

TEST_F(DialogSystemTest, TheFirstNextDuringTypingOnlyCompletesTheText) {
  DialogSystem& player = AddPlayer({Line(kLeft, "Ana", "Selamat pagi"), Line(kRight, "Bu", "Ya")});
  Frame();  // the start, and the first letter in the same frame
  Frame();
  ASSERT_EQ(typewriter->visibleText(), "Se");
  // Two frames have typed two of the twelve letters. This click fills in the rest and leaves the
  // index at 1; only the next click, with typing over, shows line two and moves it to 2.
  player.OnNextButtonClicked();
  EXPECT_EQ(typewriter->visibleText(), "Selamat pagi");
  EXPECT_FALSE(player.typing());
  EXPECT_EQ(player.lineIndex(), 1);
  EXPECT_EQ(name->text(), "Ana");
  player.OnNextButtonClicked();
  EXPECT_EQ(name->text(), "Bu");
  EXPECT_EQ(typewriter->fullText(), "Ya");
  EXPECT_TRUE(player.typing());
  EXPECT_EQ(player.lineIndex(), 2);
}

TEST_F(DialogSystemTest, ALineTypedToItsEndMovesOnWithOneNext) {
  DialogSystem& player = AddPlayer({Line(kLeft, "Ana", "Hai"), Line(kRight, "Bu", "Ya")});
  Frame();
  Frame();
  EXPECT_TRUE(player.typing());
  // The third letter of "Hai" ends the typing, with no click needed, so the click that follows is
  // free to move on.
  Frame();
  EXPECT_FALSE(player.typing());
  player.OnNextButtonClicked();
  EXPECT_EQ(name->text(), "Bu");
}

TEST_F(DialogSystemTest, FiguresAndFacesFollowTheSpeaker) {
  DialogSystem& player = AddPlayer({
      Line(kLeft, "Ana", "a", "images/portraits/senyum.svg"),
      Line(kLeft, "Ana", "b"),
      Line(kRight, "Bu", "c", "images/portraits/ramah.svg"),
      Line(kLeft, "Ana", "d", "images/portraits/kaget.svg"),
      Line(kRight, "Bu", "e"),
  });
  // What each line should leave behind, in the order of the lines. Only the speaking side is shown
  // and given a face; the other is hidden with the face it last had, which is why ramah.svg is
  // still there on the fourth line.
  struct Step {
    bool leftShown;
    const char* leftFace;
    const char* rightFace;
  } const steps[] = {
      {true, "images/portraits/senyum.svg", "before-right.svg"},
      {true, kLeftDefault, "before-right.svg"},  // same side: the default replaces the face
      {false, kLeftDefault, "images/portraits/ramah.svg"},  // the silent side keeps its face
      {true, "images/portraits/kaget.svg", "images/portraits/ramah.svg"},
      {false, "images/portraits/kaget.svg", kRightDefault},
  };
  engine.RunFrame(0.0f);
  for (const Step& step : steps) {
    SCOPED_TRACE(typewriter->fullText());
    EXPECT_EQ(left->activeSelf(), step.leftShown);
    EXPECT_EQ(right->activeSelf(), !step.leftShown);
    EXPECT_EQ(leftImage->sprite(), step.leftFace);
    EXPECT_EQ(rightImage->sprite(), step.rightFace);
    // No frame runs in this loop, so the lines are still typing and each takes two clicks. After
    // the fifth the second click finishes the conversation, with the checks already made.
    player.OnNextButtonClicked();  // completes the line
    player.OnNextButtonClicked();  // the next one
  }
}

TEST_F(DialogSystemTest, ALineWithoutAClipLetsThePreviousOnePlayOn) {
  HeadlessMedia::SetLength("audio/a.mp3", 10.0);
  HeadlessMedia::SetLength("audio/b.mp3", 10.0);
  // Lines long enough to be typing still after a few frames.
  const std::string words = "Selamat pagi, semuanya!";
  DialogSystem& player = AddPlayer(
      {Line(kLeft, "Ana", words, "", "audio/a.mp3"), Line(kRight, "Bu", words),
       Line(kLeft, "Ana", words, "", "audio/a.mp3"), Line(kRight, "Bu", words, "", "audio/b.mp3")});
  Frame();
  EXPECT_EQ(voice->clip(), "audio/a.mp3");
  EXPECT_TRUE(voice->isPlaying());
  for (int i = 0; i < 4; ++i) Frame();  // prepared, then running
  const double heard = voice->backend()->position();
  ASSERT_GT(heard, 0.0);

  // The line is 23 letters long and five frames have passed, so it is still typing: this click
  // completes it and the next moves on. Were it done already, the second click would land on the
  // next line instead.
  player.OnNextButtonClicked();
  player.OnNextButtonClicked();  // the line without a clip
  Frame();
  EXPECT_EQ(voice->clip(), "audio/a.mp3");
  EXPECT_TRUE(voice->isPlaying());
  // One frame further on, 0.25 seconds, shows that the clip was neither restarted nor paused.
  EXPECT_EQ(voice->backend()->position(), heard + kFrame);

  player.OnNextButtonClicked();
  player.OnNextButtonClicked();  // the same clip again starts from its beginning
  EXPECT_TRUE(voice->isPlaying());
  // Back at zero before a frame has run: a line with a clip starts it again even when it is the
  // one playing.
  EXPECT_EQ(voice->backend()->position(), 0.0);

  player.OnNextButtonClicked();
  player.OnNextButtonClicked();
  EXPECT_EQ(voice->clip(), "audio/b.mp3");
  EXPECT_TRUE(voice->isPlaying());
}

TEST_F(DialogSystemTest, AfterTheLastLineEveryNextFinishesAgain) {
  DialogSystem& player = AddPlayer({Line(kLeft, "Ana", "Hai"), Line(kRight, "Bu", "Ya")});
  Frame();
  player.OnNextButtonClicked();
  player.OnNextButtonClicked();  // the last line, typing
  player.OnNextButtonClicked();  // only completes it
  EXPECT_EQ(log.Count("Dialog selesai"), 0);
  EXPECT_EQ(typewriter->visibleText(), "Ya");

  // Each click from here on repeats the whole finish: the player's log line first, then the
  // listeners in the order they were added. Listeners therefore have to bear being called more
  // than once.
  player.OnNextButtonClicked();
  player.OnNextButtonClicked();
  player.OnNextButtonClicked();
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"Dialog selesai", "finished: first", "finished: second",
                                      "Dialog selesai", "finished: first", "finished: second",
                                      "Dialog selesai", "finished: first", "finished: second"}));
  EXPECT_EQ(player.lineIndex(), 2);
  EXPECT_FALSE(player.typing());
  EXPECT_EQ(name->text(), "Bu");
  EXPECT_EQ(typewriter->fullText(), "Ya");
}

TEST_F(DialogSystemTest, AConversationWithoutLinesFinishesBeforeTheFirstFrame) {
  engine.RegisterScene("Kelas", [](Engine& e) { e.CreateObject("Kelas"); });
  AddPlayer({}, "Kelas");
  engine.RunFrame(0.0f);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"Dialog selesai", "finished: first", "finished: second"}));
  EXPECT_EQ(engine.sceneName(), "Kelas");  // loaded at the end of that frame
  EXPECT_NE(engine.Find("Kelas"), nullptr);
  // The load has replaced the old scene, the player with it, so the fixture's panel pointers are
  // not used after the frame.
  EXPECT_EQ(engine.Find("DialogSystem"), nullptr);
}

TEST_F(DialogSystemTest, NoSceneNameLoadsNothing) {
  engine.RegisterScene("Kelas", [](Engine& e) { e.CreateObject("Kelas"); });
  AddPlayer({});
  engine.RunFrame(0.0f);
  EXPECT_EQ(log.Count("Dialog selesai"), 1);
  EXPECT_EQ(engine.sceneName(), "");
  EXPECT_NE(engine.Find("DialogSystem"), nullptr);
}

TEST_F(DialogSystemTest, AnEmptyLineIsShownAtOnceAndOneNextMovesOn) {
  DialogSystem& player = AddPlayer({Line(kLeft, "Ana", ""), Line(kRight, "Bu", "Ya")});
  Frame();
  // With no letters to type the line is complete at once; otherwise the first click would be spent
  // on completing nothing.
  EXPECT_FALSE(player.typing());
  player.OnNextButtonClicked();
  EXPECT_EQ(name->text(), "Bu");
  EXPECT_TRUE(player.typing());
}

TEST_F(DialogSystemTest, OneTextShownListenerPerLineAndTheScenesStay) {
  int sceneCalls = 0;
  typewriter->OnTextShown.AddSceneListener([&] { ++sceneCalls; });
  DialogSystem& player =
      AddPlayer({Line(kLeft, "Ana", "a"), Line(kRight, "Bu", "b"), Line(kLeft, "Ana", "c")});
  Frame();
  // The first frame has typed "a" whole. The five clicks then show "b", complete it, show "c",
  // complete it and finish, so the text is shown in full three times.
  for (int i = 0; i < 5; ++i) player.OnNextButtonClicked();
  EXPECT_EQ(sceneCalls, 3);
  // The player swaps its own listener at each line. Adding without removing would leave 4 here,
  // and clearing the list would lose the scene's.
  EXPECT_EQ(typewriter->OnTextShown.count(), 2);  // the scene's and the last line's
  EXPECT_FALSE(player.typing());
}

TEST_F(DialogSystemTest, TheRecordReadsEveryFieldAndChecksItsMedia) {
  RegisterGameRecords();
  char folderName[] = "/tmp/larivex-dialog-XXXXXX";
  // mkdtemp writes the name into the array, which is why that is not a constant. On failure the
  // folder is empty, and the check below stops before any path is built from it.
  const std::string folder = mkdtemp(folderName) != nullptr ? folderName : "";
  ASSERT_FALSE(folder.empty());
  mkdir((folder + "/images").c_str(), 0755);
  mkdir((folder + "/audio").c_str(), 0755);
  std::ofstream(folder + "/images/ana.svg") << "<svg/>";
  std::ofstream(folder + "/audio/ana.mp3") << "mp3";

  ContentLibrary library;
  library.SetMediaFolder(folder);
  ASSERT_TRUE(library.LoadText("dialogs/d.json", R"({"kind": "Dialog/DialogData",
  "dialogLines": [
    {"speakerSide": "Right", "characterName": "Bu Sari", "dialogText": "Halo,\nAna!",
     "expressionSprite": "images/ana.svg", "voiceClip": "audio/ana.mp3"},
    {"characterName": "Ana"}
  ]})"));
  const DialogData* dialog = library.Get<DialogData>("dialogs/d.json");
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->dialogLines.size(), 2u);
  const DialogLine& first = dialog->dialogLines[0];
  EXPECT_EQ(first.speakerSide, CharacterSide::Right);
  EXPECT_EQ(first.characterName, "Bu Sari");
  EXPECT_EQ(first.dialogText, "Halo,\nAna!");
  EXPECT_EQ(first.expressionSprite, "images/ana.svg");
  EXPECT_EQ(first.voiceClip, "audio/ana.mp3");
  const DialogLine& second = dialog->dialogLines[1];
  // Fields left out of the record take their defaults, Left and empty text, and an empty path is
  // not reported as a missing file.
  EXPECT_EQ(second.speakerSide, CharacterSide::Left);
  EXPECT_EQ(second.dialogText, "");
  EXPECT_EQ(second.expressionSprite, "");
  EXPECT_EQ(second.voiceClip, "");

  struct Case {
    const char* what;
    const char* line;  // the one line of the record, on the file's third line
    const char* error;
  } const cases[] = {
      {"a picture that is not there", R"({"expressionSprite": "images/budi.svg"})",
       "dialogLines[0].expressionSprite"},
      {"a clip that is not there", R"({"voiceClip": "audio/budi.mp3"})",
       "dialogLines[0].voiceClip"},
      {"a side that is neither", R"({"speakerSide": "Middle"})", "dialogLines[0].speakerSide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentLibrary bad;
    bad.SetMediaFolder(folder);
    EXPECT_FALSE(bad.LoadText("dialogs/bad.json", std::string("{\"kind\": \"Dialog/DialogData\",\n"
                                                              "\"dialogLines\": [\n") +
                                                      c.line + "]}"));
    ASSERT_EQ(bad.errors().size(), 1u);
    const std::string error = bad.errors()[0].ToString();
    EXPECT_NE(error.find("dialogs/bad.json:3"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // FTW_DEPTH visits a folder's contents before the folder itself, since remove only takes an
  // empty one. FTW_PHYS keeps it from following links out of the folder.
  nftw(
      folder.c_str(),
      [](const char* file, const struct stat*, int, struct FTW*) { return remove(file); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

// Unlike a conversation with no lines, which finishes at once, a null dialogData gives one message
// and no finish. The click after the start adds nothing, neither a second message nor "Dialog
// selesai".
TEST(DialogSystemWiring, WithoutAConversationItSaysSoOnceAndDoesNotFinish) {
  CaptureLogSink log;
  Engine engine;
  DialogSystem& player = engine.CreateObject("DialogSystem").AddComponent<DialogSystem>();
  engine.RunFrame(0.1f);
  player.OnNextButtonClicked();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "DialogSystem on DialogSystem: has no dialogData, so no dialogue "
                             "plays; set it in the scene"});
}

}  // namespace
}  // namespace larivex
