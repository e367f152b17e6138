// A place's quiz button: each press asks the next of its quizzes. In order, from the first
// again after the last; or, shuffled, every quiz once a round in a drawn order with its options
// drawn too, the round remembered on the device so the next day goes on with it. A press while
// a quiz waits for its answer is the quiz manager's to ignore.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Quiz/QuizData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"
#include "systems/learning/QuizDraw.h"

namespace larivex {

class QuizPoint : public Component {
  LARIVEX_COMPONENT(QuizPoint)

 public:
  std::vector<const QuizData*> quizzes;  // in order: asked so, round and round
  bool shuffle = false;                  // true: drawn rounds and options, as above
  // The draw's seed, read at the first press; 0: one from the time of day and the object's name.
  int seed = 0;
  // Preferences key prefix under which a shuffled round keeps what it asked; empty: kept only
  // while the scene lives.
  std::string memoryKey;
  // Heard when the new day clears the preferences, so the round is written again; empty: the
  // round is forgotten then.
  Ref<DayEvents> events;

  // Starts the next quiz through the live quiz manager.
  void AskNext();

  // In order: the quiz the next press asks. Shuffled: how many of this round were asked.
  int nextIndex() const { return next_; }
  // The quiz of quizzes that was asked last; -1 before the first.
  int lastAsked() const { return last_; }

 protected:
  void Start() override;

 private:
  void LoadMemory();
  void Remember();
  void AskShuffled();
  void BeginRound();
  std::string AskedKey(const QuizData& quiz) const;

  int next_ = 0;
  int last_ = -1;
  std::optional<QuizDraw> draw_;   // made at the first shuffled press, from seed
  std::vector<int> round_;         // the quizzes this round still asks, next first
  std::vector<QuizData> shown_;    // one copy per quiz with its options drawn; fixed addresses
  std::vector<bool> askedBefore_;  // per quiz: asked in this round on an earlier day
  bool memoryLoaded_ = false;
};

}  // namespace larivex
