/*
 * Draws orders from one seeded engine and applies them to a quiz's options. Each draw advances the
 * engine, so results depend on the order of calls as well as the seed.
 */
#include "systems/learning/QuizDraw.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace larivex {

std::vector<int> QuizDraw::Order(int count) {
  if (count <= 0) return {};
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // Swaps each place, from the last down, with a drawn one at or before it.
  for (int i = count - 1; i > 0; --i) {
    const int j = static_cast<int>(engine_() % static_cast<std::uint32_t>(i + 1));
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  }
  return order;
}

std::vector<int> QuizDraw::Round(int count, int last) {
  std::vector<int> order = Order(count);
  if (order.size() > 1 && order.front() == last) std::swap(order[0], order[1]);
  return order;
}

QuizData QuizDraw::WithOptionsIn(const QuizData& quiz, const std::vector<int>& order) {
  QuizData shown = quiz;
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> every(quiz.options.size());
  std::iota(every.begin(), every.end(), 0);
  // Sorted, a valid order is exactly 0 to n-1; {0, 0, 2} fails.
  if (sorted != every) return shown;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int from = order[i];
    shown.options[i] = quiz.options[static_cast<std::size_t>(from)];
    // With order {2, 0, 1}, right answer 0 moves to 1.
    if (from == quiz.correctIndex) shown.correctIndex = static_cast<int>(i);
  }
  return shown;
}

}  // namespace larivex
