#include "scenes/main/QuizPanel.h"

#include <string>

#include "Scripts/Quiz/QuizData.h"
#include "Scripts/Quiz/QuizUIController.h"
#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"

namespace larivex {

QuizManager& BuildQuizPanel(Object& systems, Object& canvas, PlayerVitals& vitals,
                            const MainSceneContent& content) {
  QuizManager& manager = systems.AddComponent<QuizManager>();
  manager.vitals = &vitals;

  // The controller stays live while its panel is hidden, so the close after an answer runs.
  Object& panel = MakePanel(canvas, "Quiz", "quiz-panel");
  QuizUIController& quizUi = systems.CreateChild("QuizPanel").AddComponent<QuizUIController>();
  quizUi.quizPanel = &panel;
  // A lighter red than the class's: as the feedback's text on the dark panel and behind the
  // option's dark ink, both read at 5.6:1 or more (the class's red: 3.9 and 4.3).
  quizUi.wrongColor = Colour{1.0f, 0.45f, 0.45f, 1.0f};
  quizUi.consistencyRewardFormat = content.quizConsistencyText + "\n";
  // A wrong answer tells only what it changed: a quiz may cost no blood sugar, or no stamina.
  quizUi.omitZeroPenalties = true;
  quizUi.questionText = &Label(panel, "Question", "", "quiz-question");
  TitledRegion(panel, *quizUi.questionText, 2);
  for (int i = 0; i < QuizData::kOptionButtonCount; ++i) {
    Button& option = TextButton(panel, "Option" + std::to_string(i + 1), "", "quiz-option");
    option.object().AddComponent<Image>();  // the option's background, coloured by the answer
    // Dark ink on the light option colours, readable on every one of them.
    if (Text* label = option.object().GetComponentInChildren<Text>())
      label->SetColour(Colour{0.06f, 0.13f, 0.18f, 1.0f});
    quizUi.optionButtons.push_back(&option);
  }
  Text& feedback = Label(panel, "Feedback", "", "quiz-feedback");
  quizUi.feedbackText = &feedback;
  feedback.object().SetActive(false);
  return manager;
}

}  // namespace larivex
