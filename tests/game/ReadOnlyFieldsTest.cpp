// What the game's components count or measure is there for the tools to read, never to set:
// a set is refused with a sentence that says what changes the value instead.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Player/HeartRateUI.h"
#include "Scripts/PlayerManager.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestUIController.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

TEST(ReadOnlyFieldsTest, CountsAndMeasuresRefuseASetWithWhatChangesThem) {
  PlayerManager::Instance = nullptr;
  Engine engine;
  Object& systems = engine.CreateObject("GameSystems");
  QuestManager& quests = systems.AddComponent<QuestManager>();
  PlayerManager& players = systems.AddComponent<PlayerManager>();
  QuestUIController& list = engine.CreateObject("QuestPanel").AddComponent<QuestUIController>();
  HeartRateUI& heart = engine.CreateObject("HeartRate").AddComponent<HeartRateUI>();
  struct Case {
    Component* component;
    const char* field;
    const char* text;  // well formed, so only the field's rule can refuse it
    const char* error;
  };
  const Case cases[] = {
      {&quests, "questCount", "2", "questCount is read-only; call AddQuest"},
      {&quests, "completedCount", "1", "completedCount is read-only; call AddProgress"},
      {&list, "rowCount", "4", "rowCount is read-only; it follows the quest manager's quests"},
      {&heart, "currentBPM", "120",
       "currentBPM is read-only; it eases towards the rate the player's activity calls for"},
      {&players, "hasPlayer", "true", "hasPlayer is read-only; call InitPlayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component->type().name + "." + c.field);
    const FieldInfo* field = c.component->type().FindField(c.field);
    ASSERT_NE(field, nullptr);
    const std::string before = field->get(*c.component);
    std::string error;
    EXPECT_FALSE(field->set(*c.component, c.text, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(field->get(*c.component), before);
  }
  EXPECT_EQ(players.playerData, nullptr);
  PlayerManager::Instance = nullptr;
}

}  // namespace
}  // namespace larivex
