// A place's quiz button: each press asks the next of its quizzes, from the first again after
// the last. A press while a quiz waits for its answer is the quiz manager's to ignore.
#pragma once

#include <vector>

#include "Scripts/Quiz/QuizData.h"
#include "platform/core/Component.h"

namespace larivex {

class QuizPoint : public Component {
  LARIVEX_COMPONENT(QuizPoint)

 public:
  std::vector<const QuizData*> quizzes;  // asked in this order, round and round

  // Starts the next quiz through the live quiz manager.
  void AskNext();

  int nextIndex() const { return next_; }

 private:
  int next_ = 0;  // the quiz the next press asks
};

}  // namespace larivex
