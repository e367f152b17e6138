// A small quiz corner for the quiz tests: the player's vitals, the quests with one
// blood-sugar and one walking quest, the quiz manager, and a panel with four option buttons
// (each an Image with a Text label below it).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/Quiz/QuizData.h"
#include "Scripts/Quiz/QuizManager.h"
#include "Scripts/Quiz/QuizUIController.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace larivex {

// Builds a working quiz scene in code for each test, from real components in a real engine. The
// constructor clears the static instances, creates and wires the objects in one batch, adds the
// quests, runs one frame and empties the log, so a test body begins with no quiz running. Tests
// then act through the manager or the buttons and read the outcome through the stored pointers.
// Those pointers refer to objects made by the engine and are no longer usable once a test destroys
// the object behind them.
inline QuizData Quiz(std::string question, std::vector<std::string> options, int correctIndex) {
  QuizData quiz;
  quiz.question = std::move(question);
  quiz.options = std::move(options);
  quiz.correctIndex = correctIndex;
  return quiz;
}

class QuizPanelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  QuizPanelFixture() {
    // The statics outlast a test. Left set, they could still refer to the previous test's
    // components when the new ones look for an instance.
    QuizManager::Instance = nullptr;
    QuizUIController::Instance = nullptr;
    QuestManager::Instance = nullptr;
    QuestTrigger::Instance = nullptr;
    sugarQuest.questTitle = "Gula stabil";
    sugarQuest.goalType = QuestGoalType::MaintainBloodSugar;
    sugarQuest.targetValue = 100.0f;
    walkQuest.questTitle = "Jalan";
    walkQuest.goalType = QuestGoalType::WalkTime;
    walkQuest.targetValue = 100.0f;
    {
      // The components start when the batch ends, so references assigned after AddComponent, such
      // as the controller's quizPanel, are in place by the time they are used.
      Engine::Batch batch(engine);
      vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
      Object& quests = engine.CreateObject("Quests");
      quests.AddComponent<QuestTrigger>();
      questManager = &quests.AddComponent<QuestManager>();
      questManager->vitals = vitals;
      manager = &engine.CreateObject("QuizManager").AddComponent<QuizManager>();
      manager->vitals = vitals;

      panelObject = &engine.CreateObject("QuizPanel");
      question = &panelObject->CreateChild("Question").AddComponent<Text>();
      // The three vectors grow together, so index i means the same option in buttons, backgrounds
      // and labels.
      for (int i = 0; i < 4; ++i) {
        Object& option = panelObject->CreateChild("Option" + std::to_string(i));
        buttons.push_back(&option.AddComponent<Button>());
        backgrounds.push_back(&option.AddComponent<Image>());
        labels.push_back(&option.CreateChild("Label").AddComponent<Text>());
      }
      feedback = &panelObject->CreateChild("Feedback").AddComponent<Text>();
      panel = &engine.CreateObject("QuizSystem").AddComponent<QuizUIController>();
      WirePanel(*panel);
    }
    // The order matters: sugarProgress reads quest 0 and walkProgress quest 1.
    questManager->AddQuest(&sugarQuest);
    questManager->AddQuest(&walkQuest);
    // The answer is handled inside a frame of known length.
    engine.RunFrame(kFrame);
    log.Clear();
  }

  void WirePanel(QuizUIController& controller) {
    controller.quizPanel = panelObject;
    controller.questionText = question;
    for (Button* button : buttons) controller.optionButtons.emplace_back(button);
    controller.feedbackText = feedback;
  }

  float sugarProgress() const { return questManager->activeQuests[0]->currentProgress; }
  float walkProgress() const { return questManager->activeQuests[1]->currentProgress; }
  bool panelShown() const { return panelObject->activeSelf(); }

  // Runs frames of dt until seconds of game time have passed.
  void RunSeconds(float seconds, float dt = 0.1f) {
    // Adding 0.5 rounds to the nearest whole frame. A quotient that comes out just under 14, as
    // 1.4 / 0.1 may in floats, would otherwise be cut to 13.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }

  // Declared before the engine, so it is made first and destroyed after it.
  CaptureLogSink log;
  Engine engine;
  QuestData sugarQuest;
  QuestData walkQuest;
  PlayerVitals* vitals = nullptr;
  QuestManager* questManager = nullptr;
  QuizManager* manager = nullptr;
  Object* panelObject = nullptr;
  Text* question = nullptr;
  std::vector<Button*> buttons;
  std::vector<Image*> backgrounds;
  std::vector<Text*> labels;
  Text* feedback = nullptr;
  QuizUIController* panel = nullptr;
};

}  // namespace larivex
