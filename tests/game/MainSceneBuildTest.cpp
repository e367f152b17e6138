// The day's scene on a slow phone: built over several frames, it ends as the day built at
// once, every object, component and field the same.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SimRunner.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

// Every object of the scene, in tree order, with its components and their fields, as the
// simulator's `dump` prints them.
std::string Dump(Engine& engine) {
  std::ostringstream out;
  std::ostringstream errors;
  SimRunner(engine, out, errors).RunLine("dump");
  return out.str();
}

class MainSceneBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllRecords();
    ASSERT_TRUE(library.LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content"));
  }
  ContentLibrary library;
};

TEST_F(MainSceneBuildTest, BuiltOverFramesTheDayIsTheDayBuiltAtOnce) {
  std::string atOnce;
  {
    HeadlessPlatform platform;
    Engine engine;
    engine.SetContent(&library);
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
    engine.RunFrame(0.0f);
    atOnce = Dump(engine);
  }

  HeadlessPlatform platform;
  Engine engine;
  engine.SetContent(&library);
  RegisterGameScenes(engine);
  const std::function<bool()> spent = [] { return true; };
  engine.LoadScene("MainScene");
  engine.RunFrame(0.0f, spent);
  ASSERT_EQ(engine.sceneName(), "MainScene");
  EXPECT_TRUE(engine.Starting());
  EXPECT_NE(engine.Find("Canvas"), nullptr);
  EXPECT_EQ(engine.Find("Canvas/Places"), nullptr) << "the places come in a later frame";
  for (int frame = 0; frame < 1000 && engine.Starting(); ++frame) engine.RunFrame(0.0f, spent);
  ASSERT_FALSE(engine.Starting()) << "the frame that ran the last Starts ran one Update too";
  EXPECT_EQ(Dump(engine), atOnce);
}

}  // namespace
}  // namespace larivex
