/*
 * Steps through a dialogue with one index that names the next line to show. Start shows the first
 * line; after that OnNextButtonClicked decides from isTyping whether to hurry the typewriter or
 * ask ShowDialogLine for another line. The typewriter's text-shown event clears that flag, so a
 * press during typing uses up no line. Once the index reaches the line count, ShowDialogLine hands
 * over to Finish. A missing widget is reported and only its part of the line is skipped.
 */
#include "Scripts/Dialog/DialogSystem.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {

const ComponentType& DialogSystem::StaticType() {
  static const ComponentType type =
      Describe<DialogSystem>("DialogSystem")
          .Field("characterLeftObject", &DialogSystem::characterLeftObject)
          .Field("characterRightObject", &DialogSystem::characterRightObject)
          .Field("characterLeftImage", &DialogSystem::characterLeftImage)
          .Field("characterRightImage", &DialogSystem::characterRightImage)
          .Field("nameText", &DialogSystem::nameText)
          .Field("dialogText", &DialogSystem::dialogText)
          .Field("voiceSource", &DialogSystem::voiceSource)
          .Field("SceneName", &DialogSystem::SceneName)
          .Field("leftDefaultSprite", &DialogSystem::leftDefaultSprite)
          .Field("rightDefaultSprite", &DialogSystem::rightDefaultSprite)
          .Field("dialogData", &DialogSystem::dialogData)
          .Field("typewriter", &DialogSystem::typewriter)
          .ReadOnly("currentLineIndex", &DialogSystem::lineIndex,
                    "it grows by one with every line shown")
          .ReadOnly("isTyping", &DialogSystem::typing,
                    "it follows the typewriter; call OnNextButtonClicked")
          .Operation("ShowDialogLine", &DialogSystem::ShowDialogLine)
          .Operation("OnNextButtonClicked", &DialogSystem::OnNextButtonClicked);
  return type;
}

void DialogSystem::Start() {
  ShowDialogLine();
}

void DialogSystem::ShowDialogLine() {
  if (dialogData == nullptr) {
    ReportWiringOnce("has no dialogData, so no dialogue plays; set it in the scene");
    return;
  }
  const int count = static_cast<int>(dialogData->dialogLines.size());
  // The index is already one past the line on screen: with 3 lines it is 3 once the last is shown,
  // and the following press ends here. An empty conversation finishes straight from Start.
  if (currentLineIndex >= count) {
    Finish();
    return;
  }
  const DialogLine& line = dialogData->dialogLines[currentLineIndex];

  if (nameText) {
    nameText->SetText(line.characterName);
  } else {
    ReportWiringOnce("has no nameText, so the speaker's name is not shown; set it in the scene");
  }

  // Both figures are set on every line, which hides the previous speaker as the new one appears.
  // With either reference missing, neither figure is touched.
  if (characterLeftObject && characterRightObject) {
    characterLeftObject->SetActive(line.speakerSide == CharacterSide::Left);
    characterRightObject->SetActive(line.speakerSide == CharacterSide::Right);
  } else {
    ReportWiringOnce(
        "lacks characterLeftObject or characterRightObject, so a speaker's figure is not "
        "shown; set both in the scene");
  }

  // Only the speaker's face changes; the other side keeps its last one.
  Ref<Image> image;
  // A copy, so that the side's default can take its place without changing the shared record.
  std::string sprite = line.expressionSprite;
  if (line.speakerSide == CharacterSide::Left) {
    image = characterLeftImage;
    if (sprite.empty()) sprite = leftDefaultSprite;
  } else if (line.speakerSide == CharacterSide::Right) {
    image = characterRightImage;
    if (sprite.empty()) sprite = rightDefaultSprite;
  }
  if (image) {
    image->SetSprite(sprite);
  } else if (line.speakerSide == CharacterSide::Left || line.speakerSide == CharacterSide::Right) {
    ReportWiringOnce(
        "lacks characterLeftImage or characterRightImage, so a speaker's face is not shown; set "
        "both in the scene");
  }

  // Without a recording of its own, a line lets the one before play to its end.
  if (!line.voiceClip.empty()) {
    if (voiceSource) {
      voiceSource->Stop();
      voiceSource->SetClip(line.voiceClip);
      voiceSource->Play();
    } else {
      ReportWiringOnce(
          "has no voiceSource, so the lines' recordings are silent; set it in the scene");
    }
  }

  // Raised before ShowText, because a text shown at once runs the listener inside that call.
  // Raised afterwards, the flag would stay true and the next press would go to Skip instead of the
  // next line.
  isTyping = true;
  if (typewriter) {
    // One listener per line: the ones of earlier lines go first. Set before the text is
    // given, so a text shown at once (an empty one) leaves isTyping false.
    typewriter->OnTextShown.RemoveCodeListeners();
    typewriter->OnTextShown.Subscribe(*this, [this] { isTyping = false; });
    typewriter->ShowText(line.dialogText);
  } else {
    isTyping = false;
    ReportWiringOnce("has no typewriter, so the lines' texts are not shown; set it in the scene");
  }

  // Moved on only after the line has been set up; from here until the next call, the line on
  // screen is the one at currentLineIndex - 1.
  currentLineIndex += 1;
}

void DialogSystem::Finish() {
  Log::Info("Dialog selesai");
  // Listeners run before the scene change is requested, and they run whether or not a scene is
  // named.
  OnDialogFinished.Invoke();
  if (!SceneName.empty()) engine().LoadScene(SceneName);
}

void DialogSystem::OnNextButtonClicked() {
  // The press that completes the typing does not also advance, so leaving a half-typed line takes
  // two presses.
  if (isTyping) {
    // The typewriter's text-shown listener clears isTyping; the line stays.
    if (typewriter) typewriter->Skip();
    return;
  }
  ShowDialogLine();
}

}  // namespace larivex
