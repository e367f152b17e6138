// Scoring a quiz: a right answer pays consistency and feeds the blood-sugar quests, a wrong
// one raises blood sugar and then costs stamina, one quiz at a time, and the single manager.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Scripts/GameRecords.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/ComponentType.h"
#include "tests/game/QuizPanelFixture.h"

namespace larivex {
namespace {

// These tests call StartQuiz and SubmitAnswer on the manager directly, without pressing the
// panel's buttons, and compare vitals, quest progress and log with exact values. An accepted quiz
// stays active until one answer is submitted; that answer changes the vitals, may credit the
// blood-sugar quest, and leaves the manager idle again. The expected results rest on the vitals'
// starting values of blood sugar 100, stamina 80 and consistency 50, and on the frame of known
// length that the fixture runs first. Tests that care about the order of changes subscribe with
// RecordNotifications before they answer.
class QuizManagerTest : public QuizPanelFixture {
 protected:
  // (bloodSugar, stamina, consistency) as each change notification saw them.
  struct Seen {
    float bloodSugar;
    float stamina;
    float consistency;
    // Lets EXPECT_EQ compare whole vectors of Seen, so the number, order and values of the
    // notifications are checked in one go.
    bool operator==(const Seen&) const = default;
  };
  // Call it after setting the starting values and before the answer, so that seen holds just what
  // the answer causes.
  void RecordNotifications() {
    vitals->OnVitalsChanged.Subscribe([this] {
      seen.push_back({vitals->bloodSugar, vitals->stamina, vitals->consistency});
    });
  }

  QuizData quiz = Quiz("Makanan mana yang indeks glikemiknya paling rendah?",
                       {"Roti tawar", "Apel", "Nasi putih"}, 1);
  std::vector<Seen> seen;
};

TEST_F(QuizManagerTest, RightAnswerAtConsistency99LeavesTheBoundAndFeedsTheSugarQuestsOneStep) {
  vitals->consistency = 99.0f;
  RecordNotifications();
  manager->StartQuiz(&quiz);
  ASSERT_TRUE(manager->isActive());
  manager->SubmitAnswer(1);

  EXPECT_EQ(vitals->consistency, 100.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  EXPECT_EQ(vitals->stamina, 80.0f);
  EXPECT_EQ(seen, (std::vector<Seen>{{100.0f, 80.0f, 100.0f}}));
  EXPECT_EQ(sugarProgress(), 1.0f);  // one right answer, whatever the frame's duration
  EXPECT_EQ(walkProgress(), 0.0f);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"QuestManager: MaintainBloodSugar +1",
                                                   "Quest [Gula stabil] Progress: 1/100"}));
  EXPECT_FALSE(manager->isActive());
  EXPECT_EQ(manager->quiz(), &quiz);  // kept after its answer
}

TEST_F(QuizManagerTest, RightAnswerPaysTheQuizOwnReward) {
  // Unlike the default of 2, so 50 + 7.5 = 57.5 can come only from this quiz's own figure.
  quiz.rewardConsistency = 7.5f;
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(1);
  EXPECT_EQ(vitals->consistency, 57.5f);
}

TEST_F(QuizManagerTest, WrongAnswerAt198And3LeavesTheBoundsBloodSugarFirst) {
  // With the default penalties of 5, 198 + 5 = 203 is held at 200 and 3 - 5 = -2 is held at 0.
  vitals->bloodSugar = 198.0f;
  vitals->stamina = 3.0f;
  RecordNotifications();
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(2);

  EXPECT_EQ(vitals->bloodSugar, 200.0f);
  EXPECT_EQ(vitals->stamina, 0.0f);
  // Two notifications: the first sees the new blood sugar and the old stamina.
  EXPECT_EQ(seen, (std::vector<Seen>{{200.0f, 3.0f, 50.0f}, {200.0f, 0.0f, 50.0f}}));
  EXPECT_EQ(sugarProgress(), 0.0f);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(manager->isActive());
}

TEST_F(QuizManagerTest, WrongAnswerUsesTheQuizOwnPenalties) {
  quiz.sugarPenalty = 12.5f;
  quiz.staminaPenalty = 30.0f;
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(0);
  EXPECT_EQ(vitals->bloodSugar, 112.5f);
  EXPECT_EQ(vitals->stamina, 50.0f);
  EXPECT_EQ(vitals->consistency, 50.0f);
}

TEST_F(QuizManagerTest, OnlyTheCorrectIndexIsRight) {
  // The quiz has options 0 to 2. The indexes -1 and 3 lie outside them and are scored as wrong
  // answers, not ignored.
  struct Case {
    int selected;
    bool right;
  } const cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {3, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.selected);
    // The vitals carry over from case to case, so the two that are compared are put back. Stamina
    // is not reset and drops by 5 with each wrong case.
    vitals->consistency = 50.0f;
    vitals->bloodSugar = 100.0f;
    manager->StartQuiz(&quiz);
    manager->SubmitAnswer(test.selected);
    EXPECT_EQ(vitals->consistency, test.right ? 52.0f : 50.0f);
    EXPECT_EQ(vitals->bloodSugar, test.right ? 100.0f : 105.0f);
  }
}

TEST_F(QuizManagerTest, SecondStartDuringAQuizIsIgnoredAndTheFirstIsScored) {
  // Its right index is 0 where the first quiz has 1, so the same answer scores differently and
  // shows which quiz was judged.
  QuizData other = Quiz("Olahraga membuat gula darah…", {"Naik", "Turun"}, 0);
  manager->StartQuiz(&quiz);
  manager->StartQuiz(&other);
  EXPECT_EQ(manager->quiz(), &quiz);
  EXPECT_EQ(panel->quiz(), &quiz);
  EXPECT_EQ(question->text(), quiz.question);
  // The refused start is silent: a busy manager is no error.
  EXPECT_TRUE(log.Lines().empty());

  manager->SubmitAnswer(1);  // right for the first quiz, wrong for the other
  EXPECT_EQ(vitals->consistency, 52.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);

  // Idle at once: the next quiz is accepted straight away.
  manager->StartQuiz(&other);
  EXPECT_TRUE(manager->isActive());
  EXPECT_EQ(question->text(), other.question);
}

TEST_F(QuizManagerTest, AnswerWithoutAStartedQuizChangesAndWritesNothing) {
  // Subscribed before the stray answer, so a change caused by it would be recorded too.
  RecordNotifications();
  manager->SubmitAnswer(0);
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(1);
  manager->SubmitAnswer(0);  // the quiz is over: ignored
  // Three submits give one notification, that of the right answer while the quiz was running.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(vitals->consistency, 52.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  EXPECT_EQ(vitals->stamina, 80.0f);
}

// Who hears of the answers hears each scored one once, after its vitals moved and the quiz
// ended; an answer the manager ignores is not heard of.
TEST_F(QuizManagerTest, EachScoredAnswerIsToldOnceWithItsQuizAndWhetherItWasRight) {
  struct Heard {
    const QuizData* quiz;
    bool right;
    float consistency;  // as the listener saw it
    bool active;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  manager->OnAnswered.Subscribe([&](const QuizData& answered, bool right) {
    heard.push_back({&answered, right, vitals->consistency, manager->isActive()});
  });
  QuizData other = Quiz("Olahraga membuat gula darah…", {"Naik", "Turun"}, 1);
  manager->SubmitAnswer(1);  // no quiz started: ignored
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(1);
  manager->SubmitAnswer(1);  // over: ignored
  manager->StartQuiz(&other);
  manager->SubmitAnswer(0);
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(-1);
  EXPECT_EQ(heard, (std::vector<Heard>{
                       {&quiz, true, 52.0f, false},
                       {&other, false, 52.0f, false},
                       {&quiz, false, 52.0f, false},
                   }));
}

// A listener may start the next quiz at once: it is the one the panel then shows.
TEST_F(QuizManagerTest, AListenerMayStartTheNextQuiz) {
  QuizData next = Quiz("Pilih sayur", {"Bayam", "Permen"}, 0);
  manager->OnAnswered.Subscribe([&](const QuizData&, bool) { manager->StartQuiz(&next); });
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(1);
  EXPECT_TRUE(manager->isActive());
  EXPECT_EQ(manager->quiz(), &next);
  EXPECT_EQ(question->text(), next.question);
}

TEST_F(QuizManagerTest, SecondManagerRemovesItsWholeObject) {
  Object& second = engine.CreateObject("SecondQuiz");
  // A component besides the manager, so the test covers an object that holds more than the
  // duplicate itself.
  second.AddComponent<PlayerVitals>();
  second.AddComponent<QuizManager>();
  EXPECT_EQ(QuizManager::Instance.get(), manager);
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.Find("SecondQuiz"), nullptr);
  EXPECT_EQ(QuizManager::Instance.get(), manager);
}

TEST_F(QuizManagerTest, DestroyedManagerMakesWayForTheNext) {
  engine.Destroy(manager->object());
  // The frame lets the destruction finish, so the next manager finds the place free and is not
  // taken for a duplicate.
  engine.RunFrame(kFrame);
  QuizManager& next = engine.CreateObject("NextQuiz").AddComponent<QuizManager>();
  EXPECT_EQ(QuizManager::Instance.get(), &next);
}

// Started with no panel to answer on, a quiz would keep the manager busy for ever.
TEST_F(QuizManagerTest, WithoutAPanelNoQuizStartsAndTheSceneIsToldOnce) {
  // The controller sits on QuizSystem, apart from the QuizPanel object it shows, so this takes
  // away the controller and leaves the visible panel objects in place.
  engine.Destroy(panel->object());
  engine.RunFrame(kFrame);
  log.Clear();
  manager->StartQuiz(&quiz);
  // The second call is refused like the first but adds no log entry; the single entry below covers
  // both.
  manager->StartQuiz(&quiz);
  EXPECT_FALSE(manager->isActive());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0],
            "QuizManager on QuizManager: found no QuizUIController in the scene, so no quiz was "
            "started; add one");
}

TEST_F(QuizManagerTest, RightAnswerWithoutATriggerStillPaysAndEnds) {
  // Quests also holds the QuestManager, which goes with it. The fixture's questManager pointer
  // must not be used after this, so no quest progress is read here.
  engine.Destroy(engine.Find("Quests")->GetComponent<QuestTrigger>()->object());
  engine.RunFrame(kFrame);
  manager->StartQuiz(&quiz);
  manager->SubmitAnswer(1);
  EXPECT_EQ(vitals->consistency, 52.0f);
  EXPECT_FALSE(manager->isActive());
}

// What a scene script reaches: StartQuiz with a record's path, the state only to read.
TEST_F(QuizManagerTest, ToolsStartAQuizByItsRecordPathAndOnlyReadTheState) {
  RegisterGameRecords();
  ContentLibrary content;
  ASSERT_TRUE(content.LoadText("quizzes/q.json", R"({"kind": "Larivex/Quiz", "question": "?",
      "options": ["A", "B"], "correctIndex": 1})"));
  engine.SetContent(&content);
  const ComponentType& type = manager->type();
  std::string result;
  std::string error;
  bool hasResult = false;
  bool isText = false;
  const std::vector<std::string> path = {"quizzes/q.json"};
  ASSERT_TRUE(
      type.FindOperation("StartQuiz")->invoke(*manager, path, result, hasResult, isText, error))
      << error;
  // The path resolves to the library's own record, so the manager holds the same address and not a
  // copy.
  EXPECT_EQ(manager->quiz(), content.Find("quizzes/q.json"));
  EXPECT_EQ(type.FindField("isActive")->get(*manager), "true");
  EXPECT_EQ(type.FindField("currentQuiz")->get(*manager), "quizzes/q.json");
  EXPECT_FALSE(type.FindField("isActive")->set(*manager, "false", error));
  EXPECT_EQ(error, "isActive is read-only; call StartQuiz, or answer the quiz");
  EXPECT_TRUE(manager->isActive());
  // content is a local and ends before the fixture's engine does, so the engine has to let go of
  // it here.
  engine.SetContent(nullptr);
}

}  // namespace
}  // namespace larivex
