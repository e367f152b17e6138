// The day's scene on a slow phone: built over several frames, it ends as the day built at
// once, every object, component and field the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

void DumpTree(const Object& object, std::vector<std::string>& lines) {
  lines.push_back(object.Path() + (object.activeSelf() ? "" : " (hidden)"));
  for (const auto& component : object.components()) {
    const ComponentType& type = component->type();
    std::string line = "  " + type.name + (component->enabled() ? "" : " (off)");
    for (const FieldInfo& field : type.fields)
      line += " " + field.name + "=" + field.get(*component);
    lines.push_back(line);
  }
  for (const auto& child : object.children()) DumpTree(*child, lines);
}

// Every object of the scene and of its templates, in tree order, with its components and their
// fields as the tools read them.
std::vector<std::string> Dump(const Engine& engine) {
  std::vector<std::string> lines;
  for (const auto& root : engine.roots()) DumpTree(*root, lines);
  for (const auto& root : engine.templates()) DumpTree(*root, lines);
  return lines;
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
  std::vector<std::string> atOnce;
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
