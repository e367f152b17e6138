// A zone announces a body's feet coming in and going out once each, and lets go when it
// stops watching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character/TriggerZone.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

class TriggerZoneTest : public ::testing::Test {
 protected:
  TriggerZoneTest() {
    body = &engine.CreateObject("Player").AddComponent<CharacterBody>();
    zone = &engine.CreateObject("Zone").AddComponent<TriggerZone>();
    zone->center = Vec3{5.0f, 1.0f, 0.0f};
    zone->size = Vec3{2.0f, 2.0f, 4.0f};
    zone->body = body;
    zone->OnEnter.Subscribe([this] { events.push_back("enter"); });
    zone->OnExit.Subscribe([this] { events.push_back("exit"); });
  }
  void StandAt(Vec3 position) {
    body->position = position;
    engine.RunFrame(1.0f / 60.0f);
  }

  Engine engine;
  CharacterBody* body = nullptr;
  TriggerZone* zone = nullptr;
  std::vector<std::string> events;
};

TEST_F(TriggerZoneTest, EnterAndExitAreAnnouncedOnceEach) {
  StandAt({0.0f, 0.0f, 0.0f});
  StandAt({4.0f, 0.0f, 2.0f});  // on the edge: inside
  StandAt({5.0f, 0.0f, 0.0f});
  StandAt({6.01f, 0.0f, 0.0f});
  StandAt({7.0f, 0.0f, 0.0f});
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
  StandAt({5.0f, 2.5f, 0.0f});  // above the box: the feet are not in it
  EXPECT_FALSE(zone->occupied());
}

TEST_F(TriggerZoneTest, StoppingToWatchLetsGoAndAGoneBodyIsNeverRead) {
  StandAt({5.0f, 0.0f, 0.0f});
  zone->SetEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
  zone->SetEnabled(true);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit", "enter"}));
  engine.Destroy(body->object());
  engine.RunFrame(1.0f / 60.0f);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(events.back(), "exit");
  EXPECT_FALSE(zone->occupied());
}

}  // namespace
}  // namespace larivex
