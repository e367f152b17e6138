// The quit button leaves through the platform's quit service: the headless platform notes it.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/QuitGame.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"

namespace larivex {
namespace {

// Clicks a wired button and reads the quit flag from the headless platform. The platform is not
// passed to the component or the engine, so it has to exist before the click. The frame beforehand
// shows that merely running does not ask to quit, and the flag is set as soon as Click returns.
TEST(QuitGameTest, KeluarGameAsksThePlatformToQuit) {
  HeadlessPlatform platform;
  Engine engine;
  Object& button = engine.CreateObject("QuitButton");
  QuitGame& quit = button.AddComponent<QuitGame>();
  button.AddComponent<Button>().onClick.AddSceneListener([&quit] { quit.KeluarGame(); });
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(platform.quitRequested());
  button.GetComponent<Button>()->Click();
  EXPECT_TRUE(platform.quitRequested());
}

TEST(QuitGameTest, TheToolsReachKeluarGame) {
  HeadlessPlatform platform;
  Engine engine;
  QuitGame& quit = engine.CreateObject("QuitButton").AddComponent<QuitGame>();
  const OperationInfo* operation = quit.type().FindOperation("KeluarGame");
  ASSERT_NE(operation, nullptr);
  std::string result, error;
  bool hasResult = false, isText = false;
  // KeluarGame takes no arguments, so the list is empty; a fresh platform starts with the flag
  // unset.
  EXPECT_TRUE(operation->invoke(quit, {}, result, hasResult, isText, error));
  EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace larivex
