// The stage of the day's conversations: the dialogue panel with its two figures, the speaker's
// name, the typed line and the voice, on which any conversation can be played from its first
// line. A dialogue player plays its conversation only once, so each conversation gets a player
// of its own; a conversation asked for while another plays ends that one and silences its
// voice. The panel shows while a conversation plays and hides after its last line.
#pragma once

#include <string>

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/Dialog/DialogSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"

namespace larivex {

class DialogStage : public Component {
  LARIVEX_COMPONENT(DialogStage)

 public:
  Ref<Object> panel;  // shown while a conversation plays
  // What every conversation's player is wired to (see DialogSystem).
  Ref<Object> characterLeftObject;
  Ref<Object> characterRightObject;
  Ref<Image> characterLeftImage;
  Ref<Image> characterRightImage;
  Ref<Text> nameText;
  Ref<Text> dialogText;
  Ref<Typewriter> typewriter;
  Ref<AudioSource> voiceSource;
  std::string leftDefaultSprite;  // content paths of the sides' faces for lines without one
  std::string rightDefaultSprite;

  // Shows the panel and plays dialog from its first line, which shows before the next frame.
  // Its player is a "Conversation" under this stage's object.
  void Play(const DialogData& dialog);
  // Bound to the panel's "next" button: on to the playing conversation's player.
  void OnNextButtonClicked();

  // The player of the conversation on the stage; absent before the first.
  const Ref<DialogSystem>& player() const { return player_; }

 private:
  Ref<DialogSystem> player_;
};

}  // namespace larivex
