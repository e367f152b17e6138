/*
 * Compares the quiz running now with the one seen last frame, so no event from the quiz manager is
 * needed. A quiz that has gone since then brings up its fact, and a different one starting hides
 * the card.
 */
#include "systems/learning/QuizFactCard.h"

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/ComponentType.h"

namespace larivex {

void QuizFactCard::Update(float /*dt*/) {
  const QuizManager* manager = QuizManager::Instance.get();
  if (manager == nullptr) return;
  const QuizData* running = manager->isActive() ? manager->quiz() : nullptr;
  if (running != nullptr && running != asked) {
    Close();  // a new question; its own fact comes with its answer
  } else if (running == nullptr && asked != nullptr) {
    // The quiz is read a frame after it stopped running, so whoever started it must keep it alive
    // until then.
    Show(*asked);
  }
  // Once this is null, Show is not called again, so a closed card stays closed.
  asked = running;
}

void QuizFactCard::Show(const QuizData& quiz) {
  if (!card || !factText) {
    ReportWiringOnce("needs 'card' and 'factText' set in the scene; until then no fact is shown");
    return;
  }
  if (quiz.fact.empty()) return;  // a quiz without a fact leaves the card as it is
  factText->SetText(quiz.fact);
  card->SetActive(true);
}

void QuizFactCard::Close() {
  if (card) card->SetActive(false);
}

const ComponentType& QuizFactCard::StaticType() {
  static const ComponentType type = Describe<QuizFactCard>("QuizFactCard")
                                        .Field("card", &QuizFactCard::card)
                                        .Field("factText", &QuizFactCard::factText)
                                        .Operation("Close", &QuizFactCard::Close);
  return type;
}

}  // namespace larivex
