// The points a student earns in one school day: a right quiz answer earns its quiz's points, a
// finished quest its quest's, each quest once. A new day is a new scene, so it starts from 0.
// The header shows the count.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Quest/QuestInstance.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quiz/QuizData.h"
#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class DayPoints : public Component {
  LARIVEX_COMPONENT(DayPoints)

 public:
  Ref<QuizManager> quizzes;  // whose right answers earn points; heard of from the first frame
  Ref<QuestManager> quests;  // whose finished quests earn points; heard of from the first frame
  Ref<Text> pointsText;      // shows the count; unset: shown nowhere
  std::string text = "Poin: {0}";  // "{0}": the day's points

  int points() const { return points_; }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void OnAnswered(const QuizData& quiz, bool right);
  void OnQuestCompleted(const QuestInstance& quest);
  // A reward below 0 earns nothing: points are only ever earned.
  void Earn(int reward);

  int points_ = 0;
  std::vector<const QuestInstance*> paidQuests_;  // finished quests whose points are in
  NumbersShown shown_;
  std::string shownText_;  // the text shown_ wrote with
};

}  // namespace larivex
