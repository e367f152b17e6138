/*
 * Builds the dialogue panel's parts and hands them to a DialogStage, which sits on an object
 * outside the canvas. The next button passes its presses to the stage. The order at the end
 * matters: the stage is fully wired and the panel hidden before an opening conversation is played.
 */
#include "scenes/main/DialogPanel.h"

#include "Scripts/Dialog/DialogData.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Typewriter.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"

namespace larivex {

namespace {

// Starts hidden, so no empty picture stands in the panel before there is a face to show.
Image& Figure(Object& panel, const char* name, const char* style) {
  Object& figure = panel.CreateChild(name);
  figure.SetStyleClass(style);
  Image& face = figure.AddComponent<Image>();
  figure.SetActive(false);
  return face;
}

}  // namespace

DialogStage& BuildDialogPanel(Engine& engine, Object& canvas, const MainSceneContent& content) {
  Object& panel = MakePanel(canvas, "Dialog", "dialog-panel");
  // Outside the canvas: the conversations' players are not part of the page.
  DialogStage& stage = engine.CreateObject("Conversations").AddComponent<DialogStage>();
  stage.panel = &panel;
  stage.characterLeftImage = &Figure(panel, "LeftFigure", "dialog-figure dialog-figure-left");
  stage.characterLeftObject = &stage.characterLeftImage->object();
  stage.characterRightImage = &Figure(panel, "RightFigure", "dialog-figure dialog-figure-right");
  stage.characterRightObject = &stage.characterRightImage->object();
  stage.leftDefaultSprite = content.dialogLeftPortrait;
  stage.rightDefaultSprite = content.dialogRightPortrait;
  stage.nameText = &Label(panel, "Name", "", "dialog-name");
  // Named by whoever speaks.
  NameBy(panel, *stage.nameText).region = true;
  Text& line = Label(panel, "Line", "", "dialog-line");
  stage.dialogText = &line;
  stage.typewriter = &line.object().AddComponent<Typewriter>();
  stage.voiceSource = &panel.CreateChild("Voice").AddComponent<AudioSource>();

  Button& next = TextButton(panel, "NextButton", content.dialogNextLabel, "dialog-next");
  Ref<DialogStage> stageRef(stage);
  next.onClick.AddSceneListener(panel, [stageRef] {
    if (stageRef) stageRef->OnNextButtonClicked();
  });
  // Done before Play: hiding afterwards would take away an opening that had just begun.
  panel.SetActive(false);

  // An empty path means a day without an opening. A path that finds no record gives null, and the
  // stage is returned idle, ready for other conversations.
  if (!content.openingDialog.empty()) {
    if (const DialogData* opening = FindListed<DialogData>(engine, MainSceneContent::kPath,
                                                           content.openingDialog, "dialogue"))
      stage.Play(*opening);
  }
  return stage;
}

}  // namespace larivex
