// The luck behind a place's quizzes: which order a round asks them in, and where each option
// sits on the panel. Seeded, so the same seed always draws the same; the same on every compiler,
// since it draws its indices itself instead of through the library's distributions.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Scripts/Quiz/QuizData.h"

namespace larivex {

class QuizDraw {
 public:
  explicit QuizDraw(std::uint32_t seed = 1) : engine_(seed) {}

  // 0 to count-1 in a drawn order; empty for a count of 0 or less.
  std::vector<int> Order(int count);
  // A round of count quizzes after the quiz last asked: never opens with last when another
  // could, so two rounds never ask the same quiz twice in a row. last -1: none.
  std::vector<int> Round(int count, int last);

  // The quiz with its options in the given order (option i is quiz.options[order[i]]) and its
  // right answer following its option. An order that is not one of the options' is ignored.
  static QuizData WithOptionsIn(const QuizData& quiz, const std::vector<int>& order);

 private:
  std::mt19937 engine_;
};

}  // namespace larivex
