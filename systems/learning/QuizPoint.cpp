#include "systems/learning/QuizPoint.h"

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/ComponentType.h"

namespace larivex {

void QuizPoint::AskNext() {
  if (quizzes.empty()) return;
  if (!QuizManager::Instance) {
    ReportWiringOnce("needs a QuizManager in the scene; until then no quiz is asked");
    return;
  }
  // Moves on only when the quiz really started, so a press during a quiz skips nothing.
  const QuizData* quiz = quizzes[static_cast<std::size_t>(next_) % quizzes.size()];
  QuizManager::Instance->StartQuiz(quiz);
  if (QuizManager::Instance->isActive() && QuizManager::Instance->quiz() == quiz)
    next_ = (next_ + 1) % static_cast<int>(quizzes.size());
}

const ComponentType& QuizPoint::StaticType() {
  static const ComponentType type =
      Describe<QuizPoint>("QuizPoint")
          .ReadOnly("nextIndex", &QuizPoint::nextIndex, "press the quiz button (AskNext)")
          .Operation("AskNext", &QuizPoint::AskNext);
  return type;
}

}  // namespace larivex
