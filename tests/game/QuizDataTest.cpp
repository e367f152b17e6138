// The quiz record: what it reads, what a new one holds, and what the check refuses so that
// every checked quiz can be answered on the panel.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/GameRecords.h"
#include "Scripts/Quiz/QuizData.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/assets/RecordKind.h"

namespace larivex {
namespace {

// Loads quizzes from JSON text into a library and checks either the fields of the record or the
// error it was refused with. Each test registers the record kinds itself, so it can run alone, and
// uses new libraries, so no record or error carries over.
TEST(QuizDataTest, ReadsEveryField) {
  RegisterGameRecords();
  ContentLibrary library;
  // In a raw string \n stays two characters, and the JSON reader turns them into the line break
  // expected below. The numbers differ from the defaults, so a field that was skipped would show,
  // and the fractions are ones a float holds exactly.
  ASSERT_TRUE(library.LoadText("quizzes/q.json", R"({"kind": "Larivex/Quiz",
    "question": "Mana yang\nlebih sehat?", "options": ["Apel", "Permen", "Soda"],
    "correctIndex": 2, "rewardCoin": 15, "rewardConsistency": 3.5,
    "sugarPenalty": 7.5, "staminaPenalty": 2.25, "fact": "Apel ber-IG rendah."})"));
  const QuizData* quiz = library.Get<QuizData>("quizzes/q.json");
  ASSERT_NE(quiz, nullptr);
  EXPECT_EQ(quiz->question, "Mana yang\nlebih sehat?");
  EXPECT_EQ(quiz->options, (std::vector<std::string>{"Apel", "Permen", "Soda"}));
  EXPECT_EQ(quiz->correctIndex, 2);
  EXPECT_EQ(quiz->rewardCoin, 15);
  EXPECT_EQ(quiz->rewardConsistency, 3.5f);
  EXPECT_EQ(quiz->sugarPenalty, 7.5f);
  EXPECT_EQ(quiz->staminaPenalty, 2.25f);
  EXPECT_EQ(quiz->fact, "Apel ber-IG rendah.");
}

TEST(QuizDataTest, NewRecordHoldsTheClassDefaultsAndPassesTheCheck) {
  RegisterGameRecords();
  // The defaults are written out as text and loaded again, so this covers the writer, the reader
  // and the check together. A record with neither question nor options passes as long as its index
  // is 0.
  const std::string text = WriteDefaults(QuizData::StaticKind());
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("quizzes/new.json", text)) << text;
  const QuizData* quiz = library.Get<QuizData>("quizzes/new.json");
  ASSERT_NE(quiz, nullptr);
  EXPECT_EQ(quiz->question, "");
  EXPECT_TRUE(quiz->options.empty());
  EXPECT_TRUE(quiz->IsBlank());
  EXPECT_EQ(quiz->correctIndex, 0);
  EXPECT_EQ(quiz->rewardCoin, 10);
  EXPECT_EQ(quiz->rewardConsistency, 2.0f);
  EXPECT_EQ(quiz->sugarPenalty, 5.0f);
  EXPECT_EQ(quiz->staminaPenalty, 5.0f);
  EXPECT_EQ(quiz->fact, "");
}

TEST(QuizDataTest, AcceptsEveryIndexInsideTheOptionsUpToAFullPanel) {
  RegisterGameRecords();
  // The JSON lists four options by hand. If kOptionButtonCount grew to 5, index 4 would lie
  // outside them and be refused, so the two must change together.
  for (int index = 0; index < QuizData::kOptionButtonCount; ++index) {
    SCOPED_TRACE(index);
    ContentLibrary library;
    EXPECT_TRUE(library.LoadText(
        "quizzes/q.json",
        R"({"kind": "Larivex/Quiz", "question": "?", "options": ["A", "B", "C", "D"], "correctIndex": )" +
            std::to_string(index) + "}"));
  }
  // The smallest quiz: correctIndex is left out and its default 0 is the one valid index.
  ContentLibrary one;
  EXPECT_TRUE(one.LoadText("quizzes/q.json",
                           R"({"kind": "Larivex/Quiz", "question": "?", "options": ["A"]})"));
}

TEST(QuizDataTest, RefusesAQuizThatCannotBeAnsweredOnThePanel) {
  RegisterGameRecords();
  struct Case {
    const char* what;
    std::string fields;  // on line 2
    const char* error;   // ContentError::ToString of the only error
  } const cases[] = {
      {"index past the options",
       R"("question": "?", "options": ["A", "B", "C"], "correctIndex": 3)",
       "quizzes/q.json:2: correctIndex: must be from 0 to 2, the index of one of the 3 options"},
      {"negative index", R"("question": "?", "options": ["A", "B"], "correctIndex": -1)",
       "quizzes/q.json:2: correctIndex: must be from 0 to 1, the index of one of the 2 options"},
      {"more options than buttons",
       R"("question": "?", "options": ["A", "B", "C", "D", "E"], "correctIndex": 4)",
       "quizzes/q.json:2: options: has 5 options; the quiz panel shows at most 4"},
      {"a question without options", R"("question": "Apa itu gula darah?")",
       "quizzes/q.json:1: options: must hold at least one option for the question"},
      {"an index without options", R"("correctIndex": 1)",
       "quizzes/q.json:2: correctIndex: must stay 0 while there are no options"},
      {"options without a question", R"("options": ["A", "B"], "correctIndex": 1)",
       "quizzes/q.json:1: question: must not be empty"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ContentLibrary library;
    EXPECT_FALSE(
        library.LoadText("quizzes/q.json", "{\"kind\": \"Larivex/Quiz\",\n" + test.fields + "}"));
    // A refused quiz is not kept, so a lookup cannot return a half-valid record.
    EXPECT_EQ(library.Find("quizzes/q.json"), nullptr);
    // Has to stop the test on a mismatch, because the next line reads the first error.
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_EQ(library.errors()[0].ToString(), test.error);
  }
}

}  // namespace
}  // namespace larivex
