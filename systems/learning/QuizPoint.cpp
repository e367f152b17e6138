/*
 * Asks one quiz per press through the shared QuizManager, and moves on only after checking that
 * the manager took it. Unshuffled, a wrapping index is all the state there is. Shuffled, round_
 * holds what is left to ask, and each quiz asked is marked in the preferences when memoryKey is
 * set. Those marks are read once, rebuilt into a partial round at the first press, and written
 * again when the preferences are cleared.
 */
#include "systems/learning/QuizPoint.h"

#include <functional>

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/store/PreferenceStore.h"
#include "platform/text/LocalClock.h"

namespace larivex {

void QuizPoint::AskNext() {
  if (quizzes.empty()) return;
  if (!QuizManager::Instance) {
    ReportWiringOnce("needs a QuizManager in the scene; until then no quiz is asked");
    return;
  }
  if (shuffle) {
    AskShuffled();
    return;
  }
  // Moves on only when the quiz really started, so a press during a quiz skips nothing.
  const int index = next_ % static_cast<int>(quizzes.size());
  const QuizData* quiz = quizzes[static_cast<std::size_t>(index)];
  QuizManager::Instance->StartQuiz(quiz);
  if (QuizManager::Instance->isActive() && QuizManager::Instance->quiz() == quiz) {
    last_ = index;
    // With three quizzes the index runs 0, 1, 2 and back to 0.
    next_ = (next_ + 1) % static_cast<int>(quizzes.size());
  }
}

std::string QuizPoint::AskedKey(const QuizData& quiz) const {
  // A quiz made in code has no path; its question stands in.
  return memoryKey + (quiz.path().empty() ? quiz.question : quiz.path());
}

void QuizPoint::Start() {
  // Read before listening, because the marks are gone from the store by the time a clearing is
  // heard.
  LoadMemory();
  if (events) events->OnPreferencesCleared.Subscribe(*this, [this] { Remember(); });
}

void QuizPoint::LoadMemory() {
  if (memoryLoaded_) return;
  memoryLoaded_ = true;
  // Sized even without a memoryKey, since AskShuffled indexes it for each quiz.
  askedBefore_.assign(quizzes.size(), false);
  if (memoryKey.empty()) return;
  for (std::size_t i = 0; i < quizzes.size(); ++i)
    askedBefore_[i] = PreferenceStore::Current().GetInt(AskedKey(*quizzes[i]), 0) == 1;
}

void QuizPoint::Remember() {
  if (memoryKey.empty() || !shuffle) return;
  LoadMemory();
  std::vector<bool> asked = askedBefore_;
  // Once a round has been drawn, whatever is no longer in round_ was asked: of three quizzes with
  // round_ {2}, 0 and 1 are marked. Before that, the marks loaded from the store are still the
  // truth.
  if (draw_) {
    asked.assign(quizzes.size(), true);
    for (int index : round_) asked[static_cast<std::size_t>(index)] = false;
  }
  for (std::size_t i = 0; i < quizzes.size(); ++i)
    if (asked[i]) PreferenceStore::Current().SetInt(AskedKey(*quizzes[i]), 1);
}

void QuizPoint::BeginRound() {
  // Passing last_ keeps the quiz that closed one round from opening the next.
  round_ = draw_->Round(static_cast<int>(quizzes.size()), last_);
  next_ = 0;
  if (memoryKey.empty()) return;
  // The old marks go, or a later start would take this round's quizzes as already asked.
  for (const QuizData* quiz : quizzes) PreferenceStore::Current().SetInt(AskedKey(*quiz), 0);
}

void QuizPoint::AskShuffled() {
  if (!draw_) {
    std::uint32_t from = static_cast<std::uint32_t>(seed);
    if (from == 0) {
      const TimeOfDay now = LocalClock::Now();
      // Mixing in the object's name lets two places first pressed in the same second draw
      // differently.
      from = static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second + 1) ^
             static_cast<std::uint32_t>(std::hash<std::string>{}(object().name()));
    }
    draw_.emplace(from);
    shown_.clear();
    // Filled once and never resized afterwards, because the manager is handed pointers into it.
    for (const QuizData* quiz : quizzes) shown_.push_back(*quiz);
    // A round kept from an earlier day goes on with the quizzes it has not asked yet.
    LoadMemory();
    round_ = draw_->Round(static_cast<int>(quizzes.size()), -1);
    std::vector<int> left;
    for (int index : round_)
      if (!askedBefore_[static_cast<std::size_t>(index)]) left.push_back(index);
    // Of five quizzes with two asked earlier, three are left and the count starts at 2.
    next_ = static_cast<int>(round_.size() - left.size());
    round_ = left;
  }
  // Empty both after a finished round and when the marks say each quiz was already asked.
  if (round_.empty()) BeginRound();
  const int index = round_.front();
  const std::size_t at = static_cast<std::size_t>(index);
  QuizData& shown = shown_[at];
  // A quiz still waiting keeps its options where the player sees them.
  if (QuizManager::Instance->isActive()) return;
  shown = QuizDraw::WithOptionsIn(*quizzes[at],
                                  draw_->Order(static_cast<int>(quizzes[at]->options.size())));
  QuizManager::Instance->StartQuiz(&shown);
  // If the quiz did not start, it stays at the front of the round and the next press tries it
  // again.
  if (!QuizManager::Instance->isActive() || QuizManager::Instance->quiz() != &shown) return;
  round_.erase(round_.begin());
  last_ = index;
  ++next_;
  // Written at each quiz rather than at the round's end, so a round broken off part-way can go on.
  if (!memoryKey.empty()) PreferenceStore::Current().SetInt(AskedKey(*quizzes[at]), 1);
}

const ComponentType& QuizPoint::StaticType() {
  static const ComponentType type =
      Describe<QuizPoint>("QuizPoint")
          .Field("shuffle", &QuizPoint::shuffle)
          .Field("seed", &QuizPoint::seed)
          .Field("memoryKey", &QuizPoint::memoryKey)
          .Field("events", &QuizPoint::events)
          .ReadOnly("nextIndex", &QuizPoint::nextIndex, "press the quiz button (AskNext)")
          .ReadOnly("lastAsked", &QuizPoint::lastAsked, "press the quiz button (AskNext)")
          .Operation("AskNext", &QuizPoint::AskNext);
  return type;
}

}  // namespace larivex
