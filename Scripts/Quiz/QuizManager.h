// Runs one quiz at a time: has the quiz panel show it, scores the player's pick against the
// vitals, and for a right answer feeds the blood-sugar quests.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quiz/QuizData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace larivex {

class QuizManager : public Component {
  LARIVEX_COMPONENT(QuizManager)

 public:
  // The live manager; empty until the first one is created. Never cleared.
  static Ref<QuizManager> Instance;

  Ref<PlayerVitals> vitals;  // receives the reward and the penalties
  // After an answer is scored and the quiz ended: the quiz, and whether the answer was right.
  Event<const QuizData&, bool> OnAnswered;

  // Ignored while a quiz waits for its answer.
  void StartQuiz(const QuizData* quiz);
  // selectedIndex: zero-based; anything but the quiz's correctIndex is a wrong answer.
  void SubmitAnswer(int selectedIndex);

  bool isActive() const { return active; }
  const QuizData* quiz() const { return currentQuiz; }

 protected:
  void Awake() override;

 private:
  void EndQuiz();

  const QuizData* currentQuiz = nullptr;  // the quiz last started; kept after its answer
  bool active = false;                    // from StartQuiz until its answer is scored
};

}  // namespace larivex
