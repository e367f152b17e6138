// The day's toast takes its texts in turn: one told alone stays its whole time, one another
// waits behind goes after the short time, a warning wears its own look. A helping answers in
// it with the card's figures and the mission's warning, and gives its card a moment's start.
#include "systems/day/QuestToast.h"

#include <gtest/gtest.h>

#include <string>

#include "Scripts/FoodCardUI.h"
#include "Scripts/FoodData.h"
#include "Scripts/MissionManager.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "systems/places/EatFoodControl.h"
#include "systems/places/FoodCardFacts.h"

namespace larivex {
namespace {

class QuestToastTest : public ::testing::Test {
 protected:
  QuestToastTest() {
    PlayerManager::Instance = nullptr;
    Engine::Batch batch(engine);
    Object& news = engine.CreateObject("News");
    panel = &news.CreateChild("Toast");
    panel->SetStyleClass("quest-toast");
    text = &panel->CreateChild("Text").AddComponent<Text>();
    toast = &news.AddComponent<QuestToast>();
    toast->toast = panel;
    toast->toastText = text;
    toast->showSeconds = 4.0f;
    toast->minSeconds = 1.5f;
  }
  // What shows after running s seconds in frames of a quarter (exact in binary, so the times
  // fall on frames); "" when nothing does.
  std::string After(float s) {
    for (float run = 0.0f; run < s; run += 0.25f) engine.RunFrame(0.25f);
    return panel->activeSelf() ? text->text() + " [" + panel->styleClass() + "]" : "";
  }

  HeadlessPlatform platform;
  CaptureLogSink log;
  Engine engine;
  Object* panel = nullptr;
  Text* text = nullptr;
  QuestToast* toast = nullptr;
};

TEST_F(QuestToastTest, TextsWaitTheirTurnAndTheLastStaysItsWholeTime) {
  EXPECT_EQ(After(0.25f), "");
  toast->Tell("A");
  toast->Warn("B");
  toast->Tell("C");
  EXPECT_EQ(After(0.25f), "A [quest-toast]");
  EXPECT_EQ(After(1.25f), "A [quest-toast]");
  EXPECT_EQ(After(0.25f), "B [quest-toast quest-toast-warning]");
  EXPECT_EQ(After(1.25f), "B [quest-toast quest-toast-warning]");
  EXPECT_EQ(After(0.25f), "C [quest-toast]");
  EXPECT_EQ(After(3.75f), "C [quest-toast]");
  EXPECT_EQ(After(0.25f), "");
  // One told while another has been up its short time takes over at once.
  toast->Tell("D");
  EXPECT_EQ(After(2.0f), "D [quest-toast]");
  toast->Tell("E");
  EXPECT_EQ(After(0.25f), "E [quest-toast]");
  EXPECT_TRUE(log.entries().empty()) << "no quests is no fault: they are optional";
}

TEST_F(QuestToastTest, AHelpingTellsTheCardsFiguresAndTheMissionsWarningAndStartsTheCard) {
  struct Case {
    const char* what;
    float index;
    float sugar;
    const char* told;
    const char* warned;  // nullptr: no warning
  } const cases[] = {
      {"low, plain", 55.0f, 0.0f, "Apel +58 pelan", nullptr},
      {"medium, sweet", 56.0f, 20.4f, "Apel +58 sedang 20", "sisa 2/3"},
      {"high", 70.0f, 0.0f, "Apel +58 cepat", "sisa 1/3"},
      {"high, the last chance", 71.0f, 0.0f, "Apel +58 cepat", "habis"},
  };
  engine.CreateObject("Players").AddComponent<PlayerManager>().InitPlayer("Ana", 480.0f);
  MissionManager& mission = engine.CreateObject("Mission").AddComponent<MissionManager>();
  mission.maxMistakes = 3;
  mission.highGlycemicImpact = 55.0f;
  mission.highAddedSugar = 0.0f;
  Object& cardObject = engine.CreateObject("Card");
  cardObject.SetStyleClass("food-card food-card-planned");
  FoodCardUI& card = cardObject.AddComponent<FoodCardUI>();
  FoodCardFacts& facts = cardObject.AddComponent<FoodCardFacts>();
  facts.lowUpTo = 55.0f;
  facts.highFrom = 70.0f;
  EatFoodControl& eat = cardObject.AddComponent<EatFoodControl>();
  eat.card = &card;
  eat.mission = &mission;
  eat.facts = &facts;
  eat.toast = toast;
  eat.toastText = "{0} +{1} {2}";
  eat.toastSweetText = "{0} +{1} {2} {3}";
  eat.riseLowText = "pelan";
  eat.riseMediumText = "sedang";
  eat.riseHighText = "cepat";
  eat.warningText = "sisa {0}/{1}";
  eat.exhaustedWarningText = "habis";
  eat.startSeconds = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoodData food;
    food.foodName = "Apel";
    food.calories = 58.0f;
    food.glycemicImpact = c.index;
    food.sugar = c.sugar;
    card.Setup(&food);
    eat.Eat();
    EXPECT_EQ(cardObject.styleClass(), "food-card food-card-planned food-card-eaten");
    EXPECT_EQ(After(0.25f), std::string(c.told) + " [quest-toast]");
    EXPECT_EQ(cardObject.styleClass(), "food-card food-card-planned food-card-eaten");
    EXPECT_EQ(After(0.25f), std::string(c.told) + " [quest-toast]");
    EXPECT_EQ(cardObject.styleClass(), "food-card food-card-planned") << "the start is over";
    if (c.warned != nullptr)
      EXPECT_EQ(After(1.25f), std::string(c.warned) + " [quest-toast quest-toast-warning]");
    EXPECT_EQ(After(4.0f), "");
  }
}

}  // namespace
}  // namespace larivex
