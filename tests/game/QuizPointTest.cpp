/*
 * Checks drawing quizzes at random and the point that asks them one press at a time. The first
 * tests call the draw alone for its orders, its rounds and its reshuffled options. The fixture
 * then presses a point: a press hands a quiz to the manager, the manager shows it on the panel,
 * and a button's listener sends the answer back, after which the next press may ask again. The
 * later tests compare the questions asked in a round, across rounds, and across points that share
 * a memory key in the preferences.
 */
#include "systems/learning/QuizPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "QuizPanelFixture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "systems/day/DayEvents.h"
#include "systems/learning/QuizDraw.h"

namespace larivex {
namespace {

// Takes the order by value because it sorts it: once sorted it must equal 0, 1, ... count - 1, so
// a repeated, left out or out of range index fails. For count 0 both lists are empty and match.
bool IsPermutation(std::vector<int> order, int count) {
  std::vector<int> every(static_cast<std::size_t>(count));
  std::iota(every.begin(), every.end(), 0);
  std::sort(order.begin(), order.end());
  return order == every;
}

// Both draws advance in step through four orders, so the seed must fix the whole sequence and not
// just its first order. Counts 0 and 1 cover the lists with nothing to shuffle.
TEST(QuizDrawTest, EveryOrderHoldsEachIndexOnceAndTheSameSeedDrawsTheSame) {
  for (int count : {0, 1, 2, 5, 8}) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
      QuizDraw first(seed);
      QuizDraw again(seed);
      for (int draw = 0; draw < 4; ++draw) {
        const std::vector<int> order = first.Order(count);
        EXPECT_TRUE(IsPermutation(order, count)) << count << " with seed " << seed;
        EXPECT_EQ(order, again.Order(count)) << count << " with seed " << seed;
      }
    }
  }
}

TEST(QuizDrawTest, OrdersVaryFromDrawToDrawAndSeedToSeed) {
  // Eight quizzes have 40320 orders; a draw that never moves one would repeat itself.
  std::set<std::vector<int>> seen;
  // Twenty draws from one seed make 190 pairs among 40320 orders, so even one chance repeat is
  // unlikely; the bound of 18 still leaves room for two.
  QuizDraw draw(3);
  for (int i = 0; i < 20; ++i) seen.insert(draw.Order(8));
  EXPECT_GE(seen.size(), 18u);
  std::set<std::vector<int>> bySeed;
  // Here each order is the first one of a fresh draw, so neighbouring seeds such as 1 and 2 must
  // already part at their first order.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) bySeed.insert(QuizDraw(seed).Order(8));
  EXPECT_GE(bySeed.size(), 18u);
  // Every place is reached first now and then.
  std::set<int> firsts;
  // Takes the opening index of the orders gathered above; at least five of the eight must turn up,
  // which a shuffle that leaves the first place alone would fail.
  for (const std::vector<int>& order : seen) firsts.insert(order.front());
  EXPECT_GE(firsts.size(), 5u);
}

TEST(QuizDrawTest, ARoundNeverOpensWithTheQuizAskedLastWhenAnotherCould) {
  QuizDraw draw(11);
  for (int i = 0; i < 200; ++i) {
    // Runs through 0, 1, 2 in turn, so each of the three quizzes is often the one to avoid.
    const int last = i % 3;
    const std::vector<int> round = draw.Round(3, last);
    EXPECT_TRUE(IsPermutation(round, 3));
    EXPECT_NE(round.front(), last);
  }
  // With a single quiz there is no other to open with, so the repeat is allowed and the round is
  // not left empty.
  EXPECT_EQ(draw.Round(1, 0), std::vector<int>{0});
}

// An order lists, place by place, the written index of the option shown there. With {3, 2, 0, 1}
// the last place shows written option 1, "Apel", so the right index moves from 1 to 3. The last
// three cases hold a repeated index, too few indices and an index out of range.
TEST(QuizDrawTest, TheRightAnswerFollowsItsOption) {
  const QuizData quiz = Quiz("Buah?", {"Kue", "Apel", "Soda", "Permen"}, 1);
  struct Case {
    std::vector<int> order;
    std::vector<std::string> options;
    int correctIndex;
  };
  const std::vector<Case> cases = {
      {{0, 1, 2, 3}, {"Kue", "Apel", "Soda", "Permen"}, 1},
      {{1, 0, 3, 2}, {"Apel", "Kue", "Permen", "Soda"}, 0},
      {{3, 2, 0, 1}, {"Permen", "Soda", "Kue", "Apel"}, 3},
      {{2, 3, 1, 0}, {"Soda", "Permen", "Apel", "Kue"}, 2},
      // Not an order of the four options: the quiz as written.
      {{0, 0, 1, 2}, {"Kue", "Apel", "Soda", "Permen"}, 1},
      {{1, 2, 3}, {"Kue", "Apel", "Soda", "Permen"}, 1},
      {{4, 1, 2, 3}, {"Kue", "Apel", "Soda", "Permen"}, 1},
  };
  for (const Case& c : cases) {
    const QuizData shown = QuizDraw::WithOptionsIn(quiz, c.order);
    EXPECT_EQ(shown.options, c.options);
    EXPECT_EQ(shown.correctIndex, c.correctIndex);
    EXPECT_EQ(shown.question, quiz.question);
  }
}

class QuizPointTest : public QuizPanelFixture {
 protected:
  // Five quizzes with four options each; i % 4 puts the right answers at 0, 1, 2, 3, 0, so a fixed
  // position cannot pass for the right one.
  QuizPointTest() {
    for (int i = 0; i < 5; ++i) {
      quizzes.push_back(
          Quiz("Soal " + std::to_string(i), {"A" + std::to_string(i), "B", "C", "D"}, i % 4));
      quizzes.back().fact = "Fakta " + std::to_string(i);
    }
  }

  // Each call makes a new point over the same five records. Two points with the same seed can
  // therefore be compared press by press, and two with the same key stand for two days.
  QuizPoint& MakePoint(bool shuffle, int seed, std::string memoryKey = "") {
    QuizPoint& point = engine.CreateObject("Quizzes").AddComponent<QuizPoint>();
    for (const QuizData& quiz : quizzes) point.quizzes.push_back(&quiz);
    point.shuffle = shuffle;
    point.seed = seed;
    point.memoryKey = std::move(memoryKey);
    return point;
  }

  // Presses the button and answers right or wrong; returns the question asked.
  std::string AskAndAnswer(QuizPoint& point, bool right = true) {
    point.AskNext();
    const QuizData* shown = manager->quiz();
    // The manager keeps its last quiz after the answer, so a non-null quiz alone does not prove
    // that this press started one; it must be active too.
    if (!manager->isActive() || shown == nullptr) {
      ADD_FAILURE() << "no quiz started";
      return "";
    }
    // The wrong pick is the next option round: right answer 3 gives 0. The 4 relies on the
    // fixture's quizzes having four options.
    const int pick = right ? shown->correctIndex : (shown->correctIndex + 1) % 4;
    // Calls the listener directly and runs one frame, without waiting for the panel's close. The
    // manager is idle as soon as it has scored, so the next press can ask at once.
    buttons[static_cast<std::size_t>(pick)]->onClick.Invoke();
    engine.RunFrame(kFrame);
    return shown->question;
  }

  std::vector<std::string> Questions(QuizPoint& point, int presses) {
    std::vector<std::string> asked;
    for (int i = 0; i < presses; ++i) asked.push_back(AskAndAnswer(point));
    return asked;
  }

  HeadlessPlatform platform;
  // Points hold the addresses of these records, so the vector must not grow or shrink once a point
  // is made.
  std::vector<QuizData> quizzes;
};

TEST_F(QuizPointTest, InOrderEachPressAsksTheNextAndStartsOverAfterTheLast) {
  QuizPoint& point = MakePoint(false, 0);
  // Seven presses are one round of five and two more, which leaves the next index at 2.
  EXPECT_EQ(Questions(point, 7), (std::vector<std::string>{"Soal 0", "Soal 1", "Soal 2", "Soal 3",
                                                           "Soal 4", "Soal 0", "Soal 1"}));
  EXPECT_EQ(manager->quiz(), &quizzes[1]);  // the record itself, options as written
  EXPECT_EQ(point.nextIndex(), 2);
}

TEST_F(QuizPointTest, ShuffledEveryRoundAsksEachQuizOnceWithoutARepeatAcrossRounds) {
  for (int seed : {1, 2, 99, 4242}) {
    QuizPoint& point = MakePoint(true, seed);
    std::string previous;
    for (int round = 0; round < 3; ++round) {
      std::vector<std::string> asked = Questions(point, 5);
      // In the first round previous is still empty, so the check starts to bite at the second
      // round, against the question that closed the one before.
      EXPECT_NE(asked.front(), previous) << "seed " << seed << ", round " << round;
      previous = asked.back();
      // A finished round stays at 5 and does not go back to 0: the new round begins with the press
      // that needs it.
      EXPECT_EQ(point.nextIndex(), 5);
      std::sort(asked.begin(), asked.end());
      EXPECT_EQ(asked, (std::vector<std::string>{"Soal 0", "Soal 1", "Soal 2", "Soal 3", "Soal 4"}))
          << "seed " << seed << ", round " << round;
    }
  }
}

TEST_F(QuizPointTest, AFixedSeedAsksInAFixedOrderAndOtherSeedsInOthers) {
  // Ten presses span two rounds, so the second round's order must follow from the seed as well.
  const std::vector<std::string> first = Questions(MakePoint(true, 5), 10);
  EXPECT_EQ(Questions(MakePoint(true, 5), 10), first);
  std::set<std::vector<std::string>> orders;
  // Five quizzes have 120 orders, so eight seeds may meet now and then; six different ones are
  // enough.
  for (int seed = 1; seed <= 8; ++seed) orders.insert(Questions(MakePoint(true, seed), 5));
  EXPECT_GE(orders.size(), 6u);
}

TEST_F(QuizPointTest, ShuffledOptionsKeepTheRightAnswerTheFeedbackAndTheFact) {
  QuizPoint& point = MakePoint(true, 8);
  std::set<std::vector<std::string>> layouts;
  for (int press = 0; press < 10; ++press) {
    point.AskNext();
    const QuizData& shown = *manager->quiz();
    // Shuffling hands the manager a copy with moved options, so the written record is found again
    // by its question, which no two quizzes share.
    const QuizData& written = *std::find_if(quizzes.begin(), quizzes.end(), [&](const QuizData& q) {
      return q.question == shown.question;
    });
    // The first option's text differs from quiz to quiz, so five quizzes drawn once for good would
    // give just five layouts over the two rounds. The seven asked for below need options redrawn
    // in the second round.
    layouts.insert(shown.options);
    // The panel shows the drawn options, and the right one is still the written right one.
    EXPECT_EQ(labels[0]->text(), shown.options[0]);
    ASSERT_EQ(shown.options.size(), 4u);
    EXPECT_EQ(shown.options[static_cast<std::size_t>(shown.correctIndex)],
              written.options[static_cast<std::size_t>(written.correctIndex)]);
    // Read before the click, because a right answer pays at once: the first one takes 50 to 52.
    const float consistency = vitals->consistency;
    const bool right = press % 2 == 0;
    const int pick = right ? shown.correctIndex : (shown.correctIndex + 1) % 4;
    buttons[static_cast<std::size_t>(pick)]->onClick.Invoke();
    engine.RunFrame(kFrame);
    // rfind from position 0 finds the text only at the very start, so this checks the heading and
    // leaves the lines after it alone.
    EXPECT_EQ(feedback->text().rfind(right ? "✔ Benar!" : "✖ Salah", 0), 0u) << feedback->text();
    EXPECT_FLOAT_EQ(vitals->consistency, consistency + (right ? written.rewardConsistency : 0.0f));
    EXPECT_EQ(shown.fact, written.fact);
    RunSeconds(2.0f);
  }
  // Drawn anew at each ask, not once for good.
  EXPECT_GE(layouts.size(), 7u);
}

// In order and shuffled alike, the question after an extra press is the one that came next.
TEST_F(QuizPointTest, APressWhileAQuizWaitsNeitherSkipsNorRedrawsIt) {
  for (bool shuffle : {false, true}) {
    SCOPED_TRACE(shuffle ? "shuffled" : "in order");
    // The same seed on an undisturbed point tells which two questions the pressed one has to ask.
    const std::vector<std::string> unpressed = Questions(MakePoint(shuffle, 3), 2);
    RunSeconds(2.0f);
    QuizPoint& point = MakePoint(shuffle, 3);
    point.AskNext();
    const QuizData* shown = manager->quiz();
    ASSERT_NE(shown, nullptr);
    // Copied, since the pointer leads to the quiz on show: a redraw in the same place would change
    // the options and leave the pointer equal.
    const std::vector<std::string> options = shown->options;
    point.AskNext();
    EXPECT_EQ(manager->quiz(), shown);
    EXPECT_EQ(shown->options, options);
    EXPECT_EQ(point.nextIndex(), 1);
    EXPECT_EQ(shown->question, unpressed[0]);
    buttons[static_cast<std::size_t>(shown->correctIndex)]->onClick.Invoke();
    RunSeconds(2.0f);
    EXPECT_EQ(AskAndAnswer(point), unpressed[1]);
    RunSeconds(2.0f);
  }
}

TEST_F(QuizPointTest, TheDeviceRemembersTheRoundForTheNextDay) {
  std::vector<std::string> asked = Questions(MakePoint(true, 21, "quizAsked.Sekolah."), 3);
  // The next day's point, with a seed of its own, asks only the two the round left.
  QuizPoint& nextDay = MakePoint(true, 77, "quizAsked.Sekolah.");
  // Three were asked under this key before, so two presses finish the round and the index reaches
  // 5, although this point was pressed just twice.
  std::vector<std::string> rest = Questions(nextDay, 2);
  EXPECT_EQ(nextDay.nextIndex(), 5);
  asked.insert(asked.end(), rest.begin(), rest.end());
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"Soal 0", "Soal 1", "Soal 2", "Soal 3", "Soal 4"}));
  // Then a whole new round.
  std::vector<std::string> round = Questions(nextDay, 5);
  std::sort(round.begin(), round.end());
  EXPECT_EQ(round, asked);
  // Another key is another place's round: it starts afresh.
  EXPECT_EQ(Questions(MakePoint(true, 21, "quizAsked.Lapangan."), 3),
            Questions(MakePoint(true, 21), 3));
}

TEST_F(QuizPointTest, ARoundOutlivesTheNewDaysClearingOfThePreferences) {
  // Asked yesterday: three the day before, and today either two more or none.
  for (int today : {0, 2}) {
    // Also forgets what the pass before stored under the same key, so both passes begin with a
    // fresh round.
    platform.preferences().DeleteAll();
    std::vector<std::string> asked = Questions(MakePoint(true, 4, "quizAsked.Sekolah."), 3);
    DayEvents& events = engine.CreateObject("Day").AddComponent<DayEvents>();
    QuizPoint& point = MakePoint(true, 9, "quizAsked.Sekolah.");
    point.events = &events;
    engine.RunFrame(kFrame);
    // With 0 presses today the point has asked nothing itself, so it must carry over the round it
    // found.
    const std::vector<std::string> more = Questions(point, today);
    asked.insert(asked.end(), more.begin(), more.end());
    // The clearing comes before the event: a round written back in answer to the event would be
    // wiped if the two changed places.
    platform.preferences().DeleteAll();
    events.OnPreferencesCleared.Invoke();
    // A further point under the same key asks what is left: 5 - 3 = 2 questions, or 5 - 5 = 0 when
    // today's two already ended the round.
    const std::vector<std::string> rest =
        Questions(MakePoint(true, 9, "quizAsked.Sekolah."), 5 - static_cast<int>(asked.size()));
    asked.insert(asked.end(), rest.begin(), rest.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Soal 0", "Soal 1", "Soal 2", "Soal 3", "Soal 4"}))
        << today << " asked today";
  }
}

}  // namespace
}  // namespace larivex
