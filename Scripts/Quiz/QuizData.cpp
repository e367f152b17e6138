#include "Scripts/Quiz/QuizData.h"

#include <string>

#include "platform/assets/DescribeRecord.h"

namespace larivex {

const RecordKind& QuizData::StaticKind() {
  static const RecordKind kind =
      DescribeRecord<QuizData>("Larivex/Quiz", "QuizData")
          .Field("question", &QuizData::question)
          .Field("options", &QuizData::options)
          .Field("correctIndex", &QuizData::correctIndex)
          .Field("rewardCoin", &QuizData::rewardCoin)
          .Field("rewardConsistency", &QuizData::rewardConsistency)
          .Field("sugarPenalty", &QuizData::sugarPenalty)
          .Field("staminaPenalty", &QuizData::staminaPenalty)
          .Field("fact", &QuizData::fact)
          // A quiz is either still blank, as a new record starts, or complete. A shown quiz
          // with no option can never be answered, and the quiz manager would wait for it
          // forever: the scene leaves a blank quiz out.
          .Check([](const QuizData& quiz, RecordCheck& check) {
            const int count = static_cast<int>(quiz.options.size());
            if (count > kOptionButtonCount)
              check.Fail("options", "has " + std::to_string(count) +
                                        " options; the quiz panel shows at most " +
                                        std::to_string(kOptionButtonCount));
            if (count == 0) {
              if (!quiz.question.empty())
                check.Fail("options", "must hold at least one option for the question");
              if (quiz.correctIndex != 0)
                check.Fail("correctIndex", "must stay 0 while there are no options");
              return;
            }
            if (quiz.question.empty()) check.Fail("question", "must not be empty");
            if (quiz.correctIndex < 0 || quiz.correctIndex >= count)
              check.Fail("correctIndex", "must be from 0 to " + std::to_string(count - 1) +
                                             ", the index of one of the " + std::to_string(count) +
                                             " options");
          });
  return kind;
}

}  // namespace larivex
