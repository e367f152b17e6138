// The start screen: a title, the name field and the start button.
#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRoot.h"
#include "scenes/GameScenes.h"
#include "scenes/StartGameFlow.h"

namespace larivex {

void BuildStartScene(Engine& engine) {
  Object& manager = engine.CreateObject("PlayerManager");
  manager.AddComponent<PlayerManager>();

  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<UiRoot>();
  Object& screen = canvas.CreateChild("StartPanel");
  screen.SetStyleClass("start-panel");
  auto label = [&screen](std::string name, std::string style, std::string text) {
    Object& object = screen.CreateChild(std::move(name));
    object.SetStyleClass(std::move(style));
    object.AddComponent<Text>().SetText(std::move(text));
  };
  label("Title", "start-title", "Hari Sekolah Larivex");
  label("Subtitle", "start-subtitle", "Jaga gula darahmu sepanjang hari sekolah! 🍎");
  label("NameLabel", "start-name-label", "Siapa namamu?");
  Object& nameObject = screen.CreateChild("NameInput");
  nameObject.SetStyleClass("start-name-input");
  InputField& nameInput = nameObject.AddComponent<InputField>();

  Object& startObject = screen.CreateChild("StartButton");
  startObject.SetStyleClass("start-button");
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
