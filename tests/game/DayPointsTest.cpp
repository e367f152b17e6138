// The day's points: a right quiz answer earns its quiz's points and a wrong one none, a finished
// quest earns its quest's points once, and the header's text follows the count.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/ComponentType.h"
#include "systems/day/DayPoints.h"
#include "tests/game/QuizPanelFixture.h"

namespace larivex {
namespace {

class DayPointsTest : public QuizPanelFixture {
 protected:
  DayPointsTest() {
    points = &engine.CreateObject("Points").AddComponent<DayPoints>();
    points->quizzes = manager;
    points->quests = questManager;
    shown = &engine.CreateObject("PointsText").AddComponent<Text>();
    points->pointsText = shown;
    engine.RunFrame(kFrame);  // its first frame: it starts listening
    quiz.rewardCoin = 10;
    walkQuest.rewardCoin = 20;
    sugarQuest.rewardCoin = 15;
  }

  // Starts quiz and picks option pick on the panel, as the player does.
  void Answer(const QuizData& asked, int pick) {
    manager->StartQuiz(&asked);
    ASSERT_TRUE(buttons[pick]->Click());
  }

  QuizData quiz = Quiz("Makanan mana yang indeks glikemiknya paling rendah?",
                       {"Roti tawar", "Apel", "Nasi putih"}, 1);
  DayPoints* points = nullptr;
  Text* shown = nullptr;
};

TEST_F(DayPointsTest, ARightAnswerEarnsItsQuizPointsAndAWrongOneNone) {
  EXPECT_EQ(points->points(), 0);
  QuizData other = Quiz("Olahraga membuat gula darah…", {"Naik", "Turun"}, 1);
  other.rewardCoin = 25;
  struct Step {
    const QuizData* asked;
    int pick;
    int points;
  } const steps[] = {
      {&quiz, 1, 10},   // right
      {&quiz, 0, 10},   // wrong
      {&other, 1, 35},  // right, its own points
      {&other, 0, 35},  // wrong
      {&quiz, 2, 35},   // wrong
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.asked->question + " / " + std::to_string(step.pick));
    Answer(*step.asked, step.pick);
    EXPECT_EQ(points->points(), step.points);
  }
}

TEST_F(DayPointsTest, AShownQuizCountsOnceAndAskedAgainItCountsAgain) {
  Answer(quiz, 1);
  // A second pick on the same panel is refused, and the manager scores nothing more.
  buttons[1]->SetInteractable(true);
  buttons[1]->Click();
  manager->SubmitAnswer(1);
  EXPECT_EQ(points->points(), 10);
  // The quiz asked again is answered again: its feedback names its points again, and so they
  // count.
  Answer(quiz, 1);
  EXPECT_EQ(points->points(), 20);
  EXPECT_EQ(feedback->text(), "✔ Benar!\nKamu mendapatkan:\n+2 Consistency\n+10 Poin");
}

TEST_F(DayPointsTest, AFinishedQuestEarnsItsPointsOnce) {
  questManager->AddProgress(QuestGoalType::WalkTime, 99.0f);
  EXPECT_EQ(points->points(), 0);
  questManager->AddProgress(QuestGoalType::WalkTime, 1.0f);
  EXPECT_EQ(points->points(), 20);
  questManager->AddProgress(QuestGoalType::WalkTime, 50.0f);
  EXPECT_EQ(points->points(), 20);
  // Told of the same quest twice, the points still count once.
  questManager->OnQuestCompleted.Invoke(*questManager->activeQuests[1]);
  EXPECT_EQ(points->points(), 20);
  // The same record added again is another quest, with points of its own.
  questManager->AddQuest(&walkQuest);
  questManager->AddProgress(QuestGoalType::WalkTime, 100.0f);
  EXPECT_EQ(points->points(), 40);
}

TEST_F(DayPointsTest, ARightAnswerThatFinishesAQuestEarnsBoth) {
  sugarQuest.targetValue = kFrame;  // one right answer's frame finishes it
  Answer(quiz, 1);
  EXPECT_TRUE(questManager->activeQuests[0]->completed);
  EXPECT_EQ(points->points(), 25);
}

TEST_F(DayPointsTest, PointsAreOnlyEverEarned) {
  quiz.rewardCoin = -5;
  walkQuest.rewardCoin = 0;
  Answer(quiz, 1);
  questManager->AddProgress(QuestGoalType::WalkTime, 100.0f);
  EXPECT_EQ(points->points(), 0);
  // However many, the count stays a number the header can show.
  quiz.rewardCoin = INT_MAX;
  Answer(quiz, 1);
  Answer(quiz, 1);
  EXPECT_EQ(points->points(), INT_MAX);
}

TEST_F(DayPointsTest, TheTextShowsTheCountInItsFormat) {
  points->text = "🏅 Poin: {0}";
  engine.RunFrame(kFrame);
  EXPECT_EQ(shown->text(), "🏅 Poin: 0");
  Answer(quiz, 1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(shown->text(), "🏅 Poin: 10");
  // A text set while the day runs shows in the next frame, though the count stands still.
  points->text = "Skor {0}";
  engine.RunFrame(kFrame);
  EXPECT_EQ(shown->text(), "Skor 10");
}

// What a scene script reaches: the count, to read only.
TEST_F(DayPointsTest, ToolsReadTheCountAndCannotSetIt) {
  Answer(quiz, 1);
  const FieldInfo* field = points->type().FindField("points");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get(*points), "10");
  std::string error;
  EXPECT_FALSE(field->set(*points, "99", error));
  EXPECT_EQ(error, "points is read-only; answer a quiz right or finish a quest");
  EXPECT_EQ(points->points(), 10);
}

TEST(DayPointsWiringTest, UnwiredItSaysWhatIsMissingOnceAndCountsNothing) {
  CaptureLogSink log;
  Engine engine;
  DayPoints& points = engine.CreateObject("Points").AddComponent<DayPoints>();
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[0].line,
            "DayPoints on Points: needs 'quizzes' and 'quests' set in the scene; until then what "
            "they hold earns no points");
  EXPECT_EQ(points.points(), 0);
}

}  // namespace
}  // namespace larivex
