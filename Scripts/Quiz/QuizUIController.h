// The quiz panel: shows one quiz with a button per option, takes the player's one pick and
// hands it to the quiz manager, then marks the right option (and a wrong pick), says what
// the answer earned or cost, and closes itself a moment later.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Quiz/QuizData.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace larivex {

class QuizUIController : public Component {
  LARIVEX_COMPONENT(QuizUIController)

 public:
  // The live panel controller; empty until the first one is created. Never cleared.
  static Ref<QuizUIController> Instance;

  Ref<Object> quizPanel;  // the panel that holds the quiz
  Ref<Text> questionText;
  // Button i shows option i: an Image on its own object (its background) and a Text on its
  // object or below it. The scene makes QuizData::kOptionButtonCount of them.
  std::vector<Ref<Button>> optionButtons;
  Ref<Text> feedbackText;  // its object is shown with the outcome

  Colour normalColor{1.0f, 1.0f, 1.0f, 1.0f};    // option background while asking
  Colour correctColor{0.3f, 0.85f, 0.4f, 1.0f};  // the right option, and the text of a right pick
  Colour wrongColor{0.9f, 0.3f, 0.3f, 1.0f};     // a wrong pick, and the text of a wrong pick
  // A right answer's line for its consistency, "{0}" the amount.
  std::string consistencyRewardFormat = "+{0} Consistency\n";
  // true: a wrong answer's feedback names only what it changed, leaving out a penalty of 0.
  bool omitZeroPenalties = false;

  // Game seconds from an answer to the panel closing.
  static constexpr float kAutoCloseSeconds = 1.5f;

  void ShowQuiz(const QuizData* quiz);
  void HideQuiz();

  bool isInputLocked() const { return inputLocked; }
  bool isClosePending() const { return closeStep.pending(); }
  const QuizData* quiz() const { return currentQuiz; }

 protected:
  void Awake() override;

 private:
  void OnOptionSelected(int selectedIndex);
  void AutoCloseQuiz();
  std::string WrongAnswerText() const;

  const QuizData* currentQuiz = nullptr;  // the quiz on the panel
  bool inputLocked = false;               // set by the first pick; later clicks do nothing
  DelayHandle closeStep;                  // the close after the last answer
};

}  // namespace larivex
