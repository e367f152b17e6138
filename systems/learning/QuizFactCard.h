// "Did you know?": the fact a quiz teaches, on a card of its own once the quiz is answered. The
// quiz panel closes soon after an answer; the card stays until the student closes it or the
// next quiz starts.
#pragma once

#include "Scripts/Quiz/QuizData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class QuizFactCard : public Component {
  LARIVEX_COMPONENT(QuizFactCard)

 public:
  Ref<Object> card;    // shown with a fact
  Ref<Text> factText;  // the answered quiz's fact

  // Hides the card.
  void Close();

 protected:
  // Follows the live quiz manager: an answer shows its quiz's fact, a new quiz hides it.
  void Update(float dt) override;

 private:
  void Show(const QuizData& quiz);

  const QuizData* asked = nullptr;  // the quiz that waited for its answer last frame
};

}  // namespace larivex
