/*
 * Turns right quiz answers and finished quests into points and shows the total. Start subscribes
 * to whichever manager is set, both handlers pay in through Earn, and Update writes points_ to the
 * text.
 */
#include "systems/day/DayPoints.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& DayPoints::StaticType() {
  static const ComponentType type =
      Describe<DayPoints>("DayPoints")
          .Field("quizzes", &DayPoints::quizzes)
          .Field("quests", &DayPoints::quests)
          .Field("pointsText", &DayPoints::pointsText)
          .Field("text", &DayPoints::text)
          .ReadOnly("points", &DayPoints::points_, "answer a quiz right or finish a quest");
  return type;
}

void DayPoints::Start() {
  if (!quizzes || !quests) {
    const char* missing = !quizzes && !quests ? "'quizzes' and 'quests'"
                          : !quizzes          ? "'quizzes'"
                                              : "'quests'";
    ReportWiringOnce(std::string("needs ") + missing +
                     " set in the scene; until then what they hold earns no points");
  }
  if (quizzes) {
    quizzes->OnAnswered.Subscribe(
        *this, [this](const QuizData& quiz, bool right) { OnAnswered(quiz, right); });
  }
  if (quests) {
    quests->OnQuestCompleted.Subscribe(
        *this, [this](const QuestInstance& quest) { OnQuestCompleted(quest); });
  }
}

void DayPoints::Update(float) {
  if (!pointsText) return;
  // A text set while the day runs shows at once, not only at the next points.
  if (shownText_ != text) {
    // Starting over with an empty NumbersShown makes the Show below write again although points_
    // has not changed.
    shown_ = NumbersShown();
    shownText_ = text;
  }
  shown_.Show(*pointsText, {points_}, [this] { return Format(text, points_); });
}

void DayPoints::OnAnswered(const QuizData& quiz, bool right) {
  if (right) Earn(quiz.rewardCoin);
}

void DayPoints::OnQuestCompleted(const QuestInstance& quest) {
  // A quest is known by the address of its instance, so a completion announced twice pays once.
  // One without data is noted as paid too.
  if (std::find(paidQuests_.begin(), paidQuests_.end(), &quest) != paidQuests_.end()) return;
  paidQuests_.push_back(&quest);
  if (quest.data != nullptr) Earn(quest.data->rewardCoin);
}

void DayPoints::Earn(int reward) {
  if (reward <= 0) return;
  // Compared by subtraction because the sum itself could overflow: at INT_MAX - 5, a reward of 10
  // gives INT_MAX.
  points_ = reward > INT_MAX - points_ ? INT_MAX : points_ + reward;
}

}  // namespace larivex
