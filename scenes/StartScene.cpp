// The start screen: a title, the name field and the start button. Its texts come from
// content/scenes/start.json.
#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/StartGameFlow.h"
#include "scenes/StartSceneContent.h"

namespace larivex {

void BuildStartScene(Engine& engine) {
  const StartSceneContent& content = StartSceneContent::Load(engine);
  Object& manager = engine.CreateObject("PlayerManager");
  manager.AddComponent<PlayerManager>();

  Object& canvas = engine.CreateObject("Canvas");
  Object& screen = canvas.CreateChild("StartPanel");
  screen.CreateChild("Title").AddComponent<Text>().SetText(content.title);
  screen.CreateChild("Subtitle").AddComponent<Text>().SetText(content.subtitle);
  screen.CreateChild("NameLabel").AddComponent<Text>().SetText(content.nameLabel);
  InputField& nameInput = screen.CreateChild("NameInput").AddComponent<InputField>();

  Object& startObject = screen.CreateChild("StartButton");
  Button& startButton = startObject.AddComponent<Button>();
  startObject.CreateChild("Label").AddComponent<Text>().SetText(content.startLabel);

  PlayerNameUI& nameUI = screen.AddComponent<PlayerNameUI>();
  nameUI.nameInput = &nameInput;
  nameUI.startTime = 480.0f;
  nameUI.nextSceneName = "MainScene";

  StartGameFlow& flow = screen.AddComponent<StartGameFlow>();
  flow.nameUI = &nameUI;
  Ref<StartGameFlow> flowRef(flow);
  startButton.onClick.AddSceneListener(flow, [flowRef] {
    if (flowRef) flowRef->OnStartPressed();
  });
}

}  // namespace larivex
