/*
 * Puts a quiz on the panel and carries one click through to its outcome. ShowQuiz resets the
 * buttons and opens the input lock; a click then reaches OnOptionSelected, which closes the lock,
 * has QuizManager score the pick, colours the buttons, writes the feedback and schedules
 * AutoCloseQuiz. The steps share currentQuiz, inputLocked and closeStep, so ShowQuiz must come
 * before a pick. The panel works out right or wrong for itself, for display; the vitals are left
 * to the manager.
 */
#include "Scripts/Quiz/QuizUIController.h"

#include <string>

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"
#include "platform/ui/Image.h"

namespace larivex {

namespace {

void SetBackground(Button& button, Colour colour) {
  if (Image* image = button.object().GetComponent<Image>()) image->SetColour(colour);
}

}  // namespace

Ref<QuizUIController> QuizUIController::Instance;

const ComponentType& QuizUIController::StaticType() {
  static const ComponentType type =
      Describe<QuizUIController>("QuizUIController")
          .Field("quizPanel", &QuizUIController::quizPanel)
          .Field("questionText", &QuizUIController::questionText)
          .Field("feedbackText", &QuizUIController::feedbackText)
          .Field("normalColor", &QuizUIController::normalColor)
          .Field("correctColor", &QuizUIController::correctColor)
          .Field("wrongColor", &QuizUIController::wrongColor)
          .Field("consistencyRewardFormat", &QuizUIController::consistencyRewardFormat)
          .Field("omitZeroPenalties", &QuizUIController::omitZeroPenalties)
          .ReadOnly(
              "optionButtonCount",
              [](const QuizUIController& panel) {
                return static_cast<int>(panel.optionButtons.size());
              },
              "the scene sets the option buttons when it builds the panel")
          .ReadOnly("currentQuiz", &QuizUIController::currentQuiz, "call ShowQuiz")
          .ReadOnly("inputLocked", &QuizUIController::inputLocked,
                    "click an option; ShowQuiz opens it again")
          .ReadOnly("closePending", &QuizUIController::isClosePending,
                    "answer the quiz; ShowQuiz cancels the close")
          .Operation("ShowQuiz", &QuizUIController::ShowQuiz)
          .Operation("HideQuiz", &QuizUIController::HideQuiz);
  return type;
}

void QuizUIController::Awake() {
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
  } else {
    Instance = this;
  }
  // Whatever state the scene was authored in, the quiz stays out of sight until ShowQuiz, and the
  // feedback until a pick.
  if (quizPanel) quizPanel->SetActive(false);
  if (feedbackText) feedbackText->object().SetActive(false);
}

void QuizUIController::ShowQuiz(const QuizData* quiz) {
  if (quiz == nullptr) return;
  // An earlier answer's close must not take this quiz's panel away while it waits.
  closeStep.Cancel();
  currentQuiz = quiz;
  if (quizPanel) quizPanel->SetActive(true);
  if (feedbackText) feedbackText->object().SetActive(false);
  inputLocked = false;
  if (questionText) questionText->SetText(quiz->question);

  const int optionCount = static_cast<int>(quiz->options.size());
  for (int i = 0; i < static_cast<int>(optionButtons.size()); ++i) {
    Button* button = optionButtons[i].get();
    if (button == nullptr) continue;
    // A quiz with 3 options on 4 buttons hides the one at index 3. It is hidden, not removed,
    // since the next quiz may need it.
    if (i >= optionCount) {
      button->object().SetActive(false);
      continue;
    }
    // Undoes what the last quiz may have left: a hidden button, a disabled one, or a right or
    // wrong colour.
    button->object().SetActive(true);
    button->SetInteractable(true);
    SetBackground(*button, normalColor);
    if (Text* label = button->object().GetComponentInChildren<Text>())
      label->SetText(quiz->options[i]);
    // The buttons are reused from quiz to quiz; without this, each ShowQuiz would add one more
    // listener to the same button. Listeners that other code subscribed are dropped too.
    button->RemoveAllListeners();
    button->onClick.Subscribe(*this, [this, i] {
      if (!inputLocked) OnOptionSelected(i);
    });
  }
}

void QuizUIController::OnOptionSelected(int selectedIndex) {
  inputLocked = true;
  const bool isCorrect = selectedIndex == currentQuiz->correctIndex;

  if (QuizManager::Instance) {
    QuizManager::Instance->SubmitAnswer(selectedIndex);
  } else {
    ReportWiringOnce("found no QuizManager in the scene, so the answer was not scored; add one");
  }

  for (int i = 0; i < static_cast<int>(optionButtons.size()); ++i) {
    Button* button = optionButtons[i].get();
    if (button == nullptr) continue;
    // With correctIndex 2 and a pick of 0, button 2 gets correctColor, button 0 gets wrongColor,
    // and 1 and 3 keep normalColor. After a right pick only the picked button changes colour.
    if (i == currentQuiz->correctIndex) {
      SetBackground(*button, correctColor);
    } else if (!isCorrect && i == selectedIndex) {
      SetBackground(*button, wrongColor);
    }
    button->SetInteractable(false);
  }

  if (feedbackText) {
    feedbackText->object().SetActive(true);
    if (isCorrect) {
      // The line break between the two amounts comes from the end of consistencyRewardFormat; a
      // format without it puts both on one line.
      feedbackText->SetText("✔ Benar!\nKamu mendapatkan:\n" +
                            Format(consistencyRewardFormat, currentQuiz->rewardConsistency) +
                            Format("+{0} Poin", currentQuiz->rewardCoin));
      feedbackText->SetColour(correctColor);
    } else {
      feedbackText->SetText(WrongAnswerText());
      feedbackText->SetColour(wrongColor);
    }
  }

  closeStep = engine().Delay(*this, kAutoCloseSeconds, [this] { AutoCloseQuiz(); });
}

// The newline goes in only between two penalty lines. With omitZeroPenalties set, a sugar penalty
// of 5 and a stamina penalty of 0 give the sugar line alone; with it unset, both lines appear.
std::string QuizUIController::WrongAnswerText() const {
  const bool sugarShown = !omitZeroPenalties || currentQuiz->sugarPenalty != 0.0f;
  const bool staminaShown = !omitZeroPenalties || currentQuiz->staminaPenalty != 0.0f;
  std::string impact;
  if (sugarShown) impact += Format("+{0} Gula Darah", currentQuiz->sugarPenalty);
  if (sugarShown && staminaShown) impact += "\n";
  if (staminaShown) impact += Format("-{0} Stamina", currentQuiz->staminaPenalty);
  // An answer that cost nothing has no impact to head.
  if (impact.empty()) return "✖ Salah";
  return "✖ Salah\nDampak:\n" + impact;
}

void QuizUIController::AutoCloseQuiz() {
  HideQuiz();
}

// Only the panel is switched off: currentQuiz, the lock and a pending close stay as they are until
// the next ShowQuiz resets them.
void QuizUIController::HideQuiz() {
  if (quizPanel) quizPanel->SetActive(false);
}

}  // namespace larivex
