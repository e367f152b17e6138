#include "Scripts/Quiz/QuizManager.h"

#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/Quiz/QuizUIController.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

Ref<QuizManager> QuizManager::Instance;

const ComponentType& QuizManager::StaticType() {
  static const ComponentType type =
      Describe<QuizManager>("QuizManager")
          .Field("vitals", &QuizManager::vitals)
          .ReadOnly("currentQuiz", &QuizManager::currentQuiz, "call StartQuiz")
          .ReadOnly("isActive", &QuizManager::active, "call StartQuiz, or answer the quiz")
          .Operation("StartQuiz", &QuizManager::StartQuiz)
          .Operation("SubmitAnswer", &QuizManager::SubmitAnswer);
  return type;
}

void QuizManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
}

void QuizManager::StartQuiz(const QuizData* quiz) {
  if (active) return;
  if (quiz == nullptr) return;
  // Started without a panel, the quiz could never be answered and no other could start.
  if (!QuizUIController::Instance) {
    ReportWiringOnce("found no QuizUIController in the scene, so no quiz was started; add one");
    return;
  }
  // Both are set before the panel opens, so an answer given from then on finds its quiz.
  currentQuiz = quiz;
  active = true;
  QuizUIController::Instance->ShowQuiz(quiz);
}

namespace {

constexpr float kRightAnswerProgress = 1.0f;

}  // namespace

void QuizManager::SubmitAnswer(int selectedIndex) {
  if (!active) return;
  if (!vitals) ReportWiringOnce("has no vitals, so the answer changed no vital; set it");
  const bool right = selectedIndex == currentQuiz->correctIndex;
  if (right) {
    if (vitals) vitals->ModifyConsistency(currentQuiz->rewardConsistency);
    if (QuestTrigger::Instance) {
      // One right answer is one step of the quest, whatever the phone's frame rate.
      QuestTrigger::Instance->TriggerMaintainSugar(kRightAnswerProgress);
    } else {
      ReportWiringOnce("found no QuestTrigger in the scene, so the right answer fed no quest");
    }
  } else if (vitals) {
    // Two changes, two notifications: blood sugar first.
    vitals->ModifyBloodSugar(currentQuiz->sugarPenalty);
    vitals->ModifyStamina(-currentQuiz->staminaPenalty);
  }
  EndQuiz();
  // The manager is idle by now: a listener may start the next quiz.
  OnAnswered.Invoke(*currentQuiz, right);
}

void QuizManager::EndQuiz() {
  active = false;
}

}  // namespace larivex
