// The "Tahukah kamu?" card: an answer, right or wrong, shows its quiz's fact, which outlasts
// the quiz panel's close; the next quiz or the close button takes it away; a quiz without a
// fact shows no card.
#include <gtest/gtest.h>

#include "systems/learning/QuizFactCard.h"
#include "tests/game/QuizPanelFixture.h"

namespace larivex {
namespace {

class QuizFactCardTest : public QuizPanelFixture {
 protected:
  QuizFactCardTest() {
    Engine::Batch batch(engine);
    cardObject = &engine.CreateObject("QuizFact");
    factText = &cardObject->CreateChild("Fact").AddComponent<Text>();
    cardObject->SetActive(false);
    card = &engine.CreateObject("FactKeeper").AddComponent<QuizFactCard>();
    card->card = cardObject;
    card->factText = factText;
  }
  void Ask(const QuizData& quiz) {
    manager->StartQuiz(&quiz);
    engine.RunFrame(kFrame);
  }
  void Pick(int index) {
    ASSERT_TRUE(buttons[static_cast<std::size_t>(index)]->Click());
    engine.RunFrame(kFrame);
  }
  bool shown() const { return cardObject->activeSelf(); }

  Object* cardObject = nullptr;
  Text* factText = nullptr;
  QuizFactCard* card = nullptr;
};

TEST_F(QuizFactCardTest, EachAnswerShowsItsFactUntilTheNextQuizStarts) {
  QuizData apple = Quiz("IG terendah?", {"Roti", "Apel"}, 1);
  apple.fact = "Apel ber-IG 36.";
  QuizData rice = Quiz("Beban glikemik nasi?", {"7", "44"}, 1);
  rice.fact = "74 × 60 ÷ 100 ≈ 44.";
  struct Case {
    const QuizData* quiz;
    int pick;
  } const answers[] = {{&apple, 1}, {&rice, 0}};  // right, then wrong
  for (const Case& answer : answers) {
    SCOPED_TRACE(answer.quiz->question);
    Ask(*answer.quiz);
    EXPECT_FALSE(shown());
    Pick(answer.pick);
    EXPECT_TRUE(shown());
    EXPECT_EQ(factText->text(), answer.quiz->fact);
    // The quiz panel closes after 1.5 s; the fact stays.
    RunSeconds(1.6f);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(shown());
  }
  Ask(apple);
  EXPECT_FALSE(shown());
}

TEST_F(QuizFactCardTest, AQuizWithoutAFactShowsNoCardAndTheCloseButtonHidesIt) {
  QuizData plain = Quiz("Tanpa fakta?", {"Ya", "Tidak"}, 0);
  QuizData apple = Quiz("IG terendah?", {"Roti", "Apel"}, 1);
  apple.fact = "Apel ber-IG 36.";
  Ask(plain);
  Pick(0);
  EXPECT_FALSE(shown());

  Ask(apple);
  Pick(1);
  ASSERT_TRUE(shown());
  card->Close();
  EXPECT_FALSE(shown());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(shown());  // closed stays closed while no quiz runs

  // A quiz without a fact after one with a fact leaves the card closed.
  Ask(apple);
  Pick(1);
  ASSERT_TRUE(shown());
  Ask(plain);
  Pick(0);
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace larivex
