// The start screen: a title, the name field, the start button, the button that leaves the game
// and the switch for every sound, so the day can begin silent. Its texts come from
// content/scenes/start.json.
#include <string>
#include <utility>

#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "Scripts/QuitGame.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRoot.h"
#include "scenes/GameScenes.h"
#include "scenes/StartGameFlow.h"
#include "scenes/StartSceneContent.h"
#include "scenes/main/Sound.h"

namespace larivex {

void BuildStartScene(Engine& engine) {
  const StartSceneContent& content = StartSceneContent::Load(engine);
  Object& manager = engine.CreateObject("PlayerManager");
  manager.AddComponent<PlayerManager>();

  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<UiRoot>();
  Object& screen = canvas.CreateChild("StartPanel");
  screen.SetStyleClass("start-panel");
  // Each part with the style class the page lays it out by.
  auto part = [&screen](std::string name, std::string style) -> Object& {
    Object& object = screen.CreateChild(std::move(name));
    object.SetStyleClass(std::move(style));
    return object;
  };
  Text& title = part("Title", "start-title").AddComponent<Text>();
  title.SetText(content.title);
  title.object().AddComponent<Accessible>().headingLevel = 1;
  part("Subtitle", "start-subtitle").AddComponent<Text>().SetText(content.subtitle);
  Text& nameLabel = part("NameLabel", "start-name-label").AddComponent<Text>();
  nameLabel.SetText(content.nameLabel);
  Object& nameObject = part("NameInput", "start-name-input");
  InputField& nameInput = nameObject.AddComponent<InputField>();
  nameInput.placeholder = content.namePlaceholder;
  // The question over the field is what names it.
  nameObject.AddComponent<Accessible>().labelledBy = &nameLabel;
  // Why the start button did not start, beside the field. Always there and empty until then:
  // a screen reader hears a status line change, not one that appears with its words.
  Text& reminder = part("NameReminder", "start-name-reminder").AddComponent<Text>();
  reminder.object().AddComponent<Accessible>().live = true;

  Object& startObject = part("StartButton", "start-button");
  Button& startButton = startObject.AddComponent<Button>();
  startObject.CreateChild("Label").AddComponent<Text>().SetText(content.startLabel);

  PlayerNameUI& nameUI = screen.AddComponent<PlayerNameUI>();
  nameUI.nameInput = &nameInput;
  nameUI.startTime = 480.0f;
  nameUI.nextSceneName = "MainScene";

  StartGameFlow& flow = screen.AddComponent<StartGameFlow>();
  flow.nameUI = &nameUI;
  flow.reminder = &reminder;
  flow.reminderText = content.emptyNameText;
  Ref<StartGameFlow> flowRef(flow);
  startButton.onClick.AddSceneListener(flow, [flowRef] {
    if (flowRef) flowRef->OnStartPressed();
  });
  // Enter in the field (a phone keyboard's "done") starts as the button does.
  nameInput.OnSubmit.AddSceneListener(flow, [flowRef] {
    if (flowRef) flowRef->OnStartPressed();
  });

  Object& quitObject = part("QuitButton", "start-quit");
  Button& quitButton = quitObject.AddComponent<Button>();
  quitObject.CreateChild("Label").AddComponent<Text>().SetText(content.quitLabel);
  QuitGame& quit = screen.AddComponent<QuitGame>();
  Ref<QuitGame> quitRef(quit);
  quitButton.onClick.AddSceneListener(quit, [quitRef] {
    if (quitRef) quitRef->KeluarGame();
  });

  BuildSoundSwitch(
      screen, "start-sound",
      {content.soundOnLabel, content.soundOffLabel, content.soundOnName, content.soundOffName},
      nullptr);
}

}  // namespace larivex
