// The typewriter: it cuts a text into the letters a reader sees (an emoji, a flag or a
// skin-tone sequence is one), reveals them at its speed whatever the frame length, holds after
// a sentence's end, skips to the end, and raises text-shown exactly once per text, at once for
// an empty one; code can drop its own listeners while the scene's stay. A player's system that
// asks for less motion gets every text whole at once, even one already being typed.
#include "platform/ui/Typewriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/platform.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so sums of frames are exact

class TypewriterTest : public ::testing::Test {
 protected:
  TypewriterTest() {
    Object& box = engine.CreateObject("DialogText");
    label = &box.AddComponent<Text>();
    typewriter = &box.AddComponent<Typewriter>();
    typewriter->charactersPerSecond = 32.0f;  // a letter every second frame
    typewriter->punctuationPause = 0.25f;
    typewriter->OnTextShown.Subscribe([this] { ++shownEvents; });
  }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.RunFrame(dt);
  }

  CaptureLogSink log;
  Engine engine;
  Text* label = nullptr;
  Typewriter* typewriter = nullptr;
  int shownEvents = 0;
};

TEST(TypewriterLetters, AnEmojiAFlagOrAJoinedSequenceIsOneLetter) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::size_t> ends;
  } const cases[] = {
      {"plain letters", "Hai", {1, 2, 3}},
      {"a two-byte letter", "ü!", {2, 3}},
      {"bread, four bytes", "🍞", {4}},
      {"bread between letters", "a🍞b", {1, 5, 6}},
      {"the Indonesian flag: two regional indicators", "🇮🇩", {8}},
      {"two flags in a row pair up in twos", "🇮🇩🇯🇵", {8, 16}},
      {"a lone regional indicator, then a letter", "🇮a", {4, 5}},
      {"a thumb with a skin tone", "👍🏽", {8}},
      {"a heart with its emoji variation selector", "❤️x", {6, 7}},
      {"a family joined by zero-width joiners", "👨‍👩‍👧", {18}},
      {"a keycap: digit, selector, enclosing keycap", "1️⃣", {7}},
      {"an accent written as a combining mark", "e\xCC\x81t", {3, 4}},
      {"Windows line end", "a\r\nb", {1, 3, 4}},
      {"a broken byte is a letter of its own",
       "a\xFF"
       "b",
       {1, 2, 3}},
      {"a cut-off sequence is one letter a byte", "a\xF0\x9F", {1, 2, 3}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Typewriter::LetterEnds(c.text), c.ends);
  }
}

TEST_F(TypewriterTest, NeverShowsHalfAnEmojiOrAFlag) {
  typewriter->ShowText("Roti🍞 🇮🇩!");
  const std::vector<std::string> expected = {"",      "R",      "Ro",       "Rot",      "Roti",
                                             "Roti🍞", "Roti🍞 ", "Roti🍞 🇮🇩", "Roti🍞 🇮🇩!"};
  std::vector<std::string> seen = {typewriter->visibleText()};
  for (int i = 0; i < 8; ++i) {
    Frames(2);
    seen.push_back(typewriter->visibleText());
  }
  EXPECT_EQ(seen, expected);
  // The label holds the whole text from the start; only the visible part grows.
  EXPECT_EQ(label->text(), "Roti🍞 🇮🇩!");
}

TEST_F(TypewriterTest, RevealsAtItsSpeedWhateverTheFrameLength) {
  const std::string text(40, 'a');
  typewriter->ShowText(text);
  EXPECT_EQ(typewriter->visibleText(), "");
  Frames(1);  // half a letter's time
  EXPECT_EQ(typewriter->visibleText(), "");
  Frames(1);
  EXPECT_EQ(typewriter->visibleText(), "a");
  Frames(3);  // 5 frames: 2.5 letters' time, the half carried over
  EXPECT_EQ(typewriter->visibleText().size(), 2u);
  Frames(59);  // 64 frames, one second
  EXPECT_EQ(typewriter->visibleText().size(), 32u);
  EXPECT_TRUE(typewriter->isRevealing());

  // One long frame reveals every letter its time allows.
  typewriter->ShowText(text);
  Frames(1, 0.25f);
  EXPECT_EQ(typewriter->visibleText().size(), 8u);
  Frames(1, 10.0f);
  EXPECT_EQ(typewriter->visibleText(), text);
  EXPECT_FALSE(typewriter->isRevealing());
}

TEST_F(TypewriterTest, HoldsAfterASentenceEndsOnly) {
  // Letters at 1/32 s each, and 0.25 s more before the word after ". ", "! " or "? ".
  struct Case {
    const char* text;
    int framesToSecondWord;  // until the letter after the space shows
  } const cases[] = {
      {"Ya. Ok", 2 * 5 + 16}, {"Ya! Ok", 2 * 5 + 16},
      {"Ya? Ok", 2 * 5 + 16}, {"Ya?! O", 2 * 6 + 16},  // once, after the last mark
      {"Ya, Ok", 2 * 5},                               // a comma does not end a sentence
      {"3.5 Ok", 2 * 5},                               // nor does a decimal point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const std::size_t secondWord = text.rfind(' ') + 2;
    typewriter->ShowText(text);
    Frames(c.framesToSecondWord - 1);
    EXPECT_EQ(typewriter->visibleText().size(), secondWord - 1);
    Frames(1);
    EXPECT_EQ(typewriter->visibleText().size(), secondWord);
  }
}

TEST_F(TypewriterTest, ASentenceEndAtTheEndIsShownWithoutWaiting) {
  typewriter->ShowText("Ya.");
  Frames(6);
  EXPECT_EQ(typewriter->visibleText(), "Ya.");
  EXPECT_EQ(shownEvents, 1);
}

TEST_F(TypewriterTest, RaisesTextShownOnceWhenTheLastLetterAppears) {
  typewriter->ShowText("Halo");
  Frames(7);
  EXPECT_EQ(shownEvents, 0);
  EXPECT_TRUE(typewriter->isRevealing());
  Frames(1);
  EXPECT_EQ(shownEvents, 1);
  Frames(10);
  typewriter->Skip();  // nothing left to skip
  EXPECT_EQ(shownEvents, 1);
  // The same text again is a new text.
  typewriter->ShowText("Halo");
  Frames(8);
  EXPECT_EQ(shownEvents, 2);
}

TEST_F(TypewriterTest, SkipShowsTheRestAtOnceAndRaisesTextShownOnce) {
  typewriter->ShowText("Selamat pagi 🇮🇩");
  Frames(4);
  EXPECT_EQ(typewriter->visibleText(), "Se");
  typewriter->Skip();
  EXPECT_EQ(typewriter->visibleText(), "Selamat pagi 🇮🇩");
  EXPECT_FALSE(typewriter->isRevealing());
  EXPECT_EQ(shownEvents, 1);
  typewriter->Skip();
  Frames(40);
  EXPECT_EQ(shownEvents, 1);
}

TEST_F(TypewriterTest, AnEmptyTextIsShownInsideTheCall) {
  typewriter->ShowText("Panjang");
  typewriter->ShowText("");
  EXPECT_EQ(shownEvents, 1);
  EXPECT_FALSE(typewriter->isRevealing());
  EXPECT_EQ(label->text(), "");
  Frames(20);
  EXPECT_EQ(shownEvents, 1);  // the text it replaced never finishes
}

TEST_F(TypewriterTest, NoSpeedShowsTheTextAtOnce) {
  for (const float speed : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(speed);
    shownEvents = 0;
    typewriter->charactersPerSecond = speed;
    typewriter->ShowText("Cepat");
    EXPECT_EQ(typewriter->visibleText(), "Cepat");
    EXPECT_EQ(shownEvents, 1);
  }
}

TEST_F(TypewriterTest, CodeRemovesItsOwnListenersWhileTheScenesStay) {
  std::vector<std::string> calls;
  typewriter->OnTextShown.AddSceneListener([&] { calls.push_back("scene"); });
  typewriter->OnTextShown.Subscribe([&] { calls.push_back("code"); });
  typewriter->ShowText("a");
  typewriter->Skip();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));
  EXPECT_EQ(shownEvents, 1);

  calls.clear();
  typewriter->OnTextShown.RemoveCodeListeners();
  typewriter->ShowText("b");
  typewriter->Skip();
  EXPECT_EQ(calls, std::vector<std::string>{"scene"});
  EXPECT_EQ(shownEvents, 1);  // the fixture's listener was code's too
}

TEST_F(TypewriterTest, APageIsToldTheVisiblePartInUtf16Units) {
  typewriter->ShowText("🍞é🇮🇩");
  EXPECT_EQ(typewriter->pageVisibleLength(), 0);
  Frames(2);
  EXPECT_EQ(typewriter->pageVisibleLength(), 2);  // a surrogate pair
  Frames(2);
  EXPECT_EQ(typewriter->pageVisibleLength(), 3);
  Frames(1);
  EXPECT_EQ(typewriter->pageVisibleLength(), 3);
  // Someone else wrote the label: the page shows what it says, whole.
  label->SetText("lain");
  EXPECT_EQ(typewriter->pageVisibleLength(), -1);
  label->SetText("🍞é🇮🇩");
  Frames(1);
  EXPECT_EQ(typewriter->pageVisibleLength(), -1);  // all shown
}

TEST_F(TypewriterTest, LessMotionShowsEachTextWholeAtOnceAsAfterARevealsEnd) {
  bool reduced = true;
  Platform services = Platform::Installed();
  services.reducedMotion = [&reduced] { return reduced; };
  ScopedPlatform platform(services);

  typewriter->ShowText("Halo. Apa kabar?");
  EXPECT_FALSE(typewriter->isRevealing());
  EXPECT_EQ(typewriter->visibleText(), "Halo. Apa kabar?");
  EXPECT_EQ(typewriter->pageVisibleLength(), -1);
  EXPECT_EQ(shownEvents, 1);
  Frames(4);
  EXPECT_EQ(shownEvents, 1);

  // Asked for halfway through a text: the rest appears with the next frame.
  reduced = false;
  typewriter->ShowText("Satu dua tiga");
  Frames(4);
  EXPECT_EQ(typewriter->visibleText(), "Sa");
  reduced = true;
  Frames(1);
  EXPECT_EQ(typewriter->visibleText(), "Satu dua tiga");
  EXPECT_EQ(shownEvents, 2);
}

TEST(TypewriterWiring, WithoutATextItSaysSoOnceAndStillFinishes) {
  CaptureLogSink log;
  Engine engine;
  Typewriter& typewriter = engine.CreateObject("Lonely").AddComponent<Typewriter>();
  int shown = 0;
  typewriter.OnTextShown.Subscribe([&] { ++shown; });
  typewriter.ShowText("a");
  typewriter.ShowText("b");
  engine.RunFrame(1.0f);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[0].line,
            "Typewriter on Lonely: has no Text on its object, so its text is never seen; add one "
            "beside it");
}

}  // namespace
}  // namespace larivex
