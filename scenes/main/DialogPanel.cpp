#include "scenes/main/DialogPanel.h"

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/Dialog/DialogSystem.h"
#include "platform/media/AudioSource.h"
#include "platform/text/Typewriter.h"
#include "platform/ui/Image.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"

namespace larivex {

namespace {

Image& Figure(Object& panel, const char* name, const char* style) {
  Object& figure = panel.CreateChild(name);
  figure.SetStyleClass(style);
  Image& face = figure.AddComponent<Image>();
  figure.SetActive(false);
  return face;
}

}  // namespace

void BuildDialogPanel(Engine& engine, Object& canvas, const MainSceneContent& content) {
  if (content.openingDialog.empty()) return;
  const DialogData* dialog =
      FindListed<DialogData>(engine, MainSceneContent::kPath, content.openingDialog, "dialogue");
  if (dialog == nullptr) return;

  Object& panel = MakePanel(canvas, "Dialog", "dialog-panel");
  DialogSystem& player = panel.AddComponent<DialogSystem>();
  player.dialogData = dialog;
  player.characterLeftImage = &Figure(panel, "LeftFigure", "dialog-figure dialog-figure-left");
  player.characterLeftObject = &player.characterLeftImage->object();
  player.characterRightImage = &Figure(panel, "RightFigure", "dialog-figure dialog-figure-right");
  player.characterRightObject = &player.characterRightImage->object();
  player.leftDefaultSprite = content.dialogLeftPortrait;
  player.rightDefaultSprite = content.dialogRightPortrait;
  player.nameText = &Label(panel, "Name", "", "dialog-name");
  Text& line = Label(panel, "Line", "", "dialog-line");
  player.dialogText = &line;
  player.typewriter = &line.object().AddComponent<Typewriter>();
  player.voiceSource = &panel.CreateChild("Voice").AddComponent<AudioSource>();

  Button& next = TextButton(panel, "NextButton", content.dialogNextLabel, "dialog-next");
  Ref<DialogSystem> playerRef(player);
  next.onClick.AddSceneListener(panel, [playerRef] {
    if (playerRef) playerRef->OnNextButtonClicked();
  });
  Ref<Object> panelRef(panel);
  player.OnDialogFinished.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
}

}  // namespace larivex
