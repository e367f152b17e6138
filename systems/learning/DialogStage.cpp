/*
 * Plays each conversation on a fresh DialogSystem, made under this object and wired to the stage's
 * shared widgets. Play first retires the player before it, then hands over the references and the
 * dialog, and only then shows the panel. The panel hides again through the new player's finish
 * event, while presses of "next" are passed on to whichever player is current.
 */
#include "systems/learning/DialogStage.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

const ComponentType& DialogStage::StaticType() {
  static const ComponentType type =
      Describe<DialogStage>("DialogStage")
          .Field("leftDefaultSprite", &DialogStage::leftDefaultSprite)
          .Field("rightDefaultSprite", &DialogStage::rightDefaultSprite)
          .Operation("OnNextButtonClicked", &DialogStage::OnNextButtonClicked);
  return type;
}

void DialogStage::Play(const DialogData& dialog) {
  if (player_) {
    // Renamed, so the new conversation's path names only the new one until the old is gone.
    Object& ended = player_->object();
    ended.SetName("EndedConversation");
    engine().Destroy(ended);
  }
  if (voiceSource) voiceSource->Stop();

  Object& holder = object().CreateChild("Conversation");
  DialogSystem& next = holder.AddComponent<DialogSystem>();
  // Kept as a pointer, so the dialog must outlive the player that reads it.
  next.dialogData = &dialog;
  next.characterLeftObject = characterLeftObject;
  next.characterRightObject = characterRightObject;
  next.characterLeftImage = characterLeftImage;
  next.characterRightImage = characterRightImage;
  next.nameText = nameText;
  next.dialogText = dialogText;
  next.typewriter = typewriter;
  next.voiceSource = voiceSource;
  next.leftDefaultSprite = leftDefaultSprite;
  next.rightDefaultSprite = rightDefaultSprite;
  // The listener copies the panel reference instead of capturing the stage, and tests it again
  // when the conversation ends.
  Ref<Object> panelRef = panel;
  next.OnDialogFinished.AddSceneListener(holder, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  player_ = next;
  if (panel) {
    panel->SetActive(true);
  } else {
    ReportWiringOnce("has no panel, so the conversations are not seen; set it in the scene");
  }
}

void DialogStage::OnNextButtonClicked() {
  // Until its first line shows, a "next" would show that line before its own start does.
  if (player_ && player_->lineIndex() > 0) player_->OnNextButtonClicked();
}

}  // namespace larivex
