// The quiz panel: one button per option, one pick per shown quiz, the colours and the
// feedback of the outcome, the close 1.5 game seconds after the pick, and a quiz shown
// before that close keeping its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/QuizPanelFixture.h"

namespace larivex {
namespace {

// Written out here and not read from the panel, so a panel that paints with other colours fails.
// White also serves as the colour of a button that has not been painted yet.
const Colour kNormal{1.0f, 1.0f, 1.0f, 1.0f};
const Colour kCorrect{0.3f, 0.85f, 0.4f, 1.0f};
const Colour kWrong{0.9f, 0.3f, 0.3f, 1.0f};

// The helpers read all four buttons in order, hidden ones included, so one comparison also catches
// a change to a button the test did not touch.
class QuizUIControllerTest : public QuizPanelFixture {
 protected:
  std::vector<Colour> colours() const {
    std::vector<Colour> found;
    for (const Image* image : backgrounds) found.push_back(image->colour());
    return found;
  }
  // Tells whether a button accepts presses, whether or not it is shown: a hidden button can still
  // read true.
  std::vector<bool> interactable() const {
    std::vector<bool> found;
    for (const Button* button : buttons) found.push_back(button->interactable());
    return found;
  }
  std::vector<bool> shown() const {
    std::vector<bool> found;
    for (const Button* button : buttons) found.push_back(button->object().activeSelf());
    return found;
  }

  // Three options on four buttons: button 3 stays hidden, 1 is right, and 0 and 2 leave a wrong
  // pick on either side of it.
  QuizData quiz = Quiz("Setelah berolahraga, gula darah biasanya…", {"Naik", "Turun", "Tetap"}, 1);
};

// Nothing has been started or hidden by the test, so both must have been hidden while the
// controller was set up.
TEST_F(QuizUIControllerTest, AtCreationThePanelAndTheFeedbackAreHidden) {
  EXPECT_EQ(QuizUIController::Instance.get(), panel);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(feedback->object().activeSelf());
}

TEST_F(QuizUIControllerTest, ShowsTheQuestionAndOneButtonPerOptionAndHidesTheRest) {
  manager->StartQuiz(&quiz);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(feedback->object().activeSelf());
  EXPECT_EQ(question->text(), quiz.question);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(labels[0]->text(), "Naik");
  EXPECT_EQ(labels[1]->text(), "Turun");
  EXPECT_EQ(labels[2]->text(), "Tetap");
  // The unused fourth button is opened along with the others, and the click below locks it with
  // them.
  EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(colours(), (std::vector<Colour>{kNormal, kNormal, kNormal, kNormal}));

  // Any pick locks the whole row, not just the pressed button.
  EXPECT_TRUE(buttons[0]->Click());
  EXPECT_EQ(interactable(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(QuizUIControllerTest, MoreOptionsThanButtonsShowsOnlyAsManyAsThereAreButtons) {
  // The right answer, index 4, is the one option without a button, so the quiz is shown straight
  // on the panel and no answer is tried.
  QuizData many = Quiz("Pilih satu", {"A", "B", "C", "D", "E"}, 4);
  panel->ShowQuiz(&many);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(labels[3]->text(), "D");
}

TEST_F(QuizUIControllerTest, PickColoursTheOptionsAndSaysWhatTheAnswerEarnedOrCost) {
  struct Case {
    const char* what;
    int pick;
    float rewardConsistency;
    int rewardCoin;
    float sugarPenalty;
    float staminaPenalty;
    std::vector<Colour> colours;
    const char* text;
    Colour textColour;
  } const cases[] = {
      {"right, defaults",
       1,
       2.0f,
       10,
       5.0f,
       5.0f,
       {kNormal, kCorrect, kNormal, kNormal},
       "✔ Benar!\nKamu mendapatkan:\n+2 Consistency\n+10 Poin",
       kCorrect},
      {"wrong, defaults",
       2,
       2.0f,
       10,
       5.0f,
       5.0f,
       {kNormal, kCorrect, kWrong, kNormal},
       "✖ Salah\nDampak:\n+5 Gula Darah\n-5 Stamina",
       kWrong},
      {"right, own figures",
       1,
       2.5f,
       25,
       5.0f,
       5.0f,
       {kNormal, kCorrect, kNormal, kNormal},
       "✔ Benar!\nKamu mendapatkan:\n+2.5 Consistency\n+25 Poin",
       kCorrect},
      {"wrong first option, own figures",
       0,
       2.0f,
       10,
       7.5f,
       0.25f,
       {kWrong, kCorrect, kNormal, kNormal},
       "✖ Salah\nDampak:\n+7.5 Gula Darah\n-0.25 Stamina",
       kWrong},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A copy, so that one case's figures do not leak into the next.
    QuizData asked = quiz;
    asked.rewardConsistency = test.rewardConsistency;
    asked.rewardCoin = test.rewardCoin;
    asked.sugarPenalty = test.sugarPenalty;
    asked.staminaPenalty = test.staminaPenalty;
    // The case before has not closed its panel yet. The start still succeeds, because the manager
    // went idle at the pick, and showing the quiz resets the colours.
    manager->StartQuiz(&asked);
    ASSERT_TRUE(buttons[test.pick]->Click());
    EXPECT_EQ(colours(), test.colours);
    EXPECT_TRUE(feedback->object().activeSelf());
    EXPECT_EQ(feedback->text(), test.text);
    EXPECT_EQ(feedback->colour(), test.textColour);
    EXPECT_FALSE(manager->isActive());
  }
}

// With the choice on, a penalty of 0 loses its line, and when both are 0 the "Dampak:" heading
// goes as well, leaving "✖ Salah" alone. A penalty of -0.0f compares equal to 0 and is left out
// too. With the choice off, "-0 Stamina" shows that the minus belongs to the line's wording, not
// to the number.
TEST_F(QuizUIControllerTest, FeedbackInTheScenesWordsNamesOnlyThePenaltiesThatChangedSomething) {
  // Only this line's wording is replaced, so the points line keeps its own. The format brings its
  // line break with it; without that the points would follow on the same line.
  panel->consistencyRewardFormat = "+{0} Konsistensi\n";
  struct Case {
    bool omitZero;
    int pick;
    float sugarPenalty;
    float staminaPenalty;
    const char* text;
  } const cases[] = {
      {true, 1, 0.0f, 0.0f, "✔ Benar!\nKamu mendapatkan:\n+2 Konsistensi\n+10 Poin"},
      {true, 0, 0.0f, 5.0f, "✖ Salah\nDampak:\n-5 Stamina"},
      {true, 0, 7.5f, 0.0f, "✖ Salah\nDampak:\n+7.5 Gula Darah"},
      {true, 0, 0.0f, 0.0f, "✖ Salah"},
      {true, 0, 5.0f, 5.0f, "✖ Salah\nDampak:\n+5 Gula Darah\n-5 Stamina"},
      {true, 0, -0.0f, 0.25f, "✖ Salah\nDampak:\n-0.25 Stamina"},
      // Without the choice every penalty has its line, 0 too.
      {false, 0, 0.0f, 5.0f, "✖ Salah\nDampak:\n+0 Gula Darah\n-5 Stamina"},
      {false, 0, 0.0f, 0.0f, "✖ Salah\nDampak:\n+0 Gula Darah\n-0 Stamina"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    panel->omitZeroPenalties = test.omitZero;
    QuizData asked = quiz;
    asked.sugarPenalty = test.sugarPenalty;
    asked.staminaPenalty = test.staminaPenalty;
    manager->StartQuiz(&asked);
    ASSERT_TRUE(buttons[test.pick]->Click());
    EXPECT_EQ(feedback->text(), test.text);
  }
}

TEST_F(QuizUIControllerTest, TheSceneColoursAreTheOnesUsed) {
  // Set before the quiz is started, because showing it is what paints the buttons in the normal
  // colour. The half-transparent wrong colour checks that the alpha is carried over too.
  panel->normalColor = {0.5f, 0.5f, 0.5f, 1.0f};
  panel->correctColor = {0.0f, 1.0f, 0.0f, 1.0f};
  panel->wrongColor = {1.0f, 0.0f, 0.0f, 0.5f};
  manager->StartQuiz(&quiz);
  EXPECT_EQ(backgrounds[0]->colour(), panel->normalColor);
  buttons[0]->Click();
  // Button 3 has no option in this quiz, so it is not repainted and keeps the white it began with,
  // while button 2 has the scene's normal colour.
  EXPECT_EQ(colours(), (std::vector<Colour>{panel->wrongColor, panel->correctColor,
                                            panel->normalColor, kNormal}));
  EXPECT_EQ(feedback->colour(), panel->wrongColor);
}

TEST_F(QuizUIControllerTest, OnlyTheFirstPickOfAShownQuizCounts) {
  manager->StartQuiz(&quiz);
  ASSERT_TRUE(buttons[0]->Click());  // wrong
  // The wrong pick costs its 5 stamina once, 80 - 5 = 75; the presses that follow must leave it
  // there.
  EXPECT_EQ(vitals->stamina, 75.0f);

  // A locked button refuses the press; its listener, reached anyway, does nothing either.
  EXPECT_FALSE(buttons[1]->Click());
  // Opens the button again by hand, so what still refuses the answer is the panel's own lock and
  // not the button's.
  buttons[1]->SetInteractable(true);
  buttons[0]->onClick.Invoke();
  buttons[1]->onClick.Invoke();
  EXPECT_EQ(vitals->stamina, 75.0f);
  EXPECT_EQ(vitals->bloodSugar, 105.0f);
  // Button 1 holds the right answer, so had its late press counted, consistency would stand at 52.
  EXPECT_EQ(vitals->consistency, 50.0f);
  EXPECT_EQ(colours(), (std::vector<Colour>{kWrong, kCorrect, kNormal, kNormal}));
  EXPECT_EQ(feedback->text(), "✖ Salah\nDampak:\n+5 Gula Darah\n-5 Stamina");
  EXPECT_TRUE(panel->isInputLocked());
}

TEST_F(QuizUIControllerTest, ThePanelClosesOneAndAHalfGameSecondsAfterThePick) {
  manager->StartQuiz(&quiz);
  buttons[1]->Click();
  // Checks just before and then at the limit: 1.4 s must still show the panel, and 0.1 s more must
  // not.
  RunSeconds(1.4f);
  EXPECT_TRUE(panelShown());
  RunSeconds(0.1f);
  EXPECT_FALSE(panelShown());
  // The close hides only the panel; the feedback stays until the next quiz.
  EXPECT_TRUE(feedback->object().activeSelf());
}

TEST_F(QuizUIControllerTest, ShowingAQuizResetsAnEarlierOutcome) {
  manager->StartQuiz(&quiz);
  buttons[2]->Click();
  // Runs past the 1.5 s close, so the next quiz has to bring back a hidden panel as well as clear
  // the old outcome.
  RunSeconds(2.0f);
  QuizData next = Quiz("Pilih sayur", {"Bayam", "Permen"}, 0);
  manager->StartQuiz(&next);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(feedback->object().activeSelf());
  // The lock belongs to one shown quiz; if it outlasted the close, no pick on the new quiz would
  // be taken.
  EXPECT_FALSE(panel->isInputLocked());
  // Button 2 is hidden and keeps its colour; the shown ones are open again.
  EXPECT_EQ(colours(), (std::vector<Colour>{kNormal, kNormal, kWrong, kNormal}));
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(buttons[0]->interactable());
  EXPECT_TRUE(buttons[1]->interactable());
}

// Without the cancel, the first answer's close would hide the second quiz while the manager
// waited for its answer, and no quiz could start again.
TEST_F(QuizUIControllerTest, AQuizShownBeforeTheLastCloseKeepsItsPanelAndCanBeAnswered) {
  QuizData next = Quiz("Indeks glikemik apel…", {"Rendah", "Tinggi"}, 0);
  manager->StartQuiz(&quiz);
  buttons[1]->Click();
  RunSeconds(0.5f);
  // Half a second after the pick, the first close is still 1 s away. Showing the next quiz has to
  // call it off, which the check below sees at once.
  manager->StartQuiz(&next);
  EXPECT_FALSE(panel->isClosePending());

  RunSeconds(1.5f);  // past the first answer's close
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(manager->isActive());
  ASSERT_TRUE(buttons[0]->Click());
  EXPECT_FALSE(manager->isActive());
  // Both right answers are paid: 50 + 2 + 2 = 54.
  EXPECT_EQ(vitals->consistency, 54.0f);
  EXPECT_EQ(feedback->text(), "✔ Benar!\nKamu mendapatkan:\n+2 Consistency\n+10 Poin");

  // The second answer has a close of its own.
  RunSeconds(1.4f);
  EXPECT_TRUE(panelShown());
  RunSeconds(0.1f);
  EXPECT_FALSE(panelShown());
  // With both quizzes answered and the panel closed, a new quiz must start and show as usual.
  manager->StartQuiz(&quiz);
  EXPECT_TRUE(panelShown());
}

// The manager has no quiz running, so it ignores the answer and the vitals stay put. The panel
// works from the quiz it was given: it still colours the buttons, names the penalties and closes
// after 1.5 s.
TEST_F(QuizUIControllerTest, PickOnAQuizTheManagerNeverStartedIsShownButNotScored) {
  panel->ShowQuiz(&quiz);
  buttons[2]->Click();
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  EXPECT_EQ(vitals->stamina, 80.0f);
  EXPECT_EQ(colours(), (std::vector<Colour>{kNormal, kCorrect, kWrong, kNormal}));
  EXPECT_EQ(feedback->text(), "✖ Salah\nDampak:\n+5 Gula Darah\n-5 Stamina");
  RunSeconds(1.5f);
  EXPECT_FALSE(panelShown());
}

TEST_F(QuizUIControllerTest, HideQuizHidesOnlyThePanel) {
  manager->StartQuiz(&quiz);
  // Hiding does not end the quiz: the manager stays active and would ignore another start until
  // this one is answered.
  panel->HideQuiz();
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(manager->isActive());
}

TEST_F(QuizUIControllerTest, SecondControllerRemovesItsObjectButStillHidesWhatItReferences) {
  // Brings up both the panel and the feedback first, so that their disappearance below can only
  // come from the second controller.
  panel->ShowQuiz(&quiz);
  buttons[0]->Click();
  ASSERT_TRUE(panelShown());
  ASSERT_TRUE(feedback->object().activeSelf());
  {
    // Creation and wiring share one batch, so the second controller already has its references
    // when it hides what they point to. Wired to the same objects as the first, it closes the
    // first one's panel.
    Engine::Batch batch(engine);
    QuizUIController& second = engine.CreateObject("SecondPanel").AddComponent<QuizUIController>();
    WirePanel(second);
  }
  // Checked before a frame has run: the hiding is done by the end of the batch, while the surplus
  // object is gone only after the frame below.
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(feedback->object().activeSelf());
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.Find("SecondPanel"), nullptr);
  EXPECT_EQ(QuizUIController::Instance.get(), panel);
}

}  // namespace
}  // namespace larivex
