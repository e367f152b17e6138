// One multiple-choice question as the authors write it: the question, its options, which one
// is right, what a right answer pays and what a wrong one costs, and the fact it teaches. The
// game only reads it.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class QuizData : public Record {
 public:
  static const RecordKind& StaticKind();

  // The quiz panel has this many option buttons; a quiz may not hold more options.
  static constexpr int kOptionButtonCount = 4;

  // Question
  std::string question;  // multi-line

  // Options
  std::vector<std::string> options;  // in display order: option i is on button i

  // Correct Answer Index
  int correctIndex = 0;  // zero-based, into options

  // Reward
  int rewardCoin = 10;             // points named in the feedback; not paid anywhere
  float rewardConsistency = 2.0f;  // consistency gained by a right answer

  // Penalty
  float sugarPenalty = 5.0f;    // blood sugar added by a wrong answer
  float staminaPenalty = 5.0f;  // stamina removed by a wrong answer

  // Fact
  std::string fact;  // what the question teaches, shown once it is answered; empty: nothing shown

  // Still as a new record starts: no option to pick, so it cannot be played.
  bool IsBlank() const { return options.empty(); }
};

}  // namespace larivex
