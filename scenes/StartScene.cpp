// The start screen: a title, the name field and the start button.
#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/StartGameFlow.h"

namespace larivex {

void BuildStartScene(Engine& engine) {
  Object& manager = engine.CreateObject("PlayerManager");
  manager.AddComponent<PlayerManager>();

  Object& canvas = engine.CreateObject("Canvas");
  Object& screen = canvas.CreateChild("StartPanel");
  screen.CreateChild("Title").AddComponent<Text>().SetText("Hari Sekolah Larivex");
  screen.CreateChild("Subtitle")
      .AddComponent<Text>()
      .SetText("Jaga gula darahmu sepanjang hari sekolah! 🍎");
  screen.CreateChild("NameLabel").AddComponent<Text>().SetText("Siapa namamu?");
  InputField& nameInput = screen.CreateChild("NameInput").AddComponent<InputField>();

  Object& startObject = screen.CreateChild("StartButton");
  Button& startButton = startObject.AddComponent<Button>();
  startObject.CreateChild("Label").AddComponent<Text>().SetText("Mulai");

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
