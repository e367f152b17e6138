#include "scenes/main/QuizFact.h"

#include "scenes/main/UiKit.h"
#include "systems/learning/QuizFactCard.h"

namespace larivex {

void BuildQuizFactCard(Object& systems, Object& canvas, const MainSceneContent& content) {
  Object& panel = MakePanel(canvas, "QuizFact", "quiz-fact");
  TitledRegion(panel, Label(panel, "Title", content.factTitle, "quiz-fact-title"), 2);
  Text& fact = Label(panel, "Fact", "", "quiz-fact-text");
  Button& close = TextButton(panel, "CloseButton", content.factCloseLabel, "quiz-fact-close");
  panel.SetActive(false);

  // The card's keeper stays live while the card is hidden, so it sees every answer.
  QuizFactCard& card = systems.CreateChild("QuizFact").AddComponent<QuizFactCard>();
  card.card = &panel;
  card.factText = &fact;
  Ref<QuizFactCard> cardRef(card);
  close.onClick.AddSceneListener(panel, [cardRef] {
    if (cardRef) cardRef->Close();
  });
}

}  // namespace larivex
